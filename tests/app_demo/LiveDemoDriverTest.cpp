// The demo runner played in-process against the settings window with the sample effects installed
// in a scratch home: settings set and restored, pauses, recordings, measurements, the soak, the
// state line, the end of the run and the main-thread calls from a runner thread of its own. The
// runner plays on the main thread here, so its pauses advance a FakeClock.
#include "app/shell/demo/LiveDemo.h"
#include "app/shell/demo/LiveDemoDriver.h"

#include "app/foundation/NorvaSettingsFile.h"
#include "app/foundation/SettingsModel.h"
#include "app/preview/LivePrefs.h"
#include "app/settings/views/SettingsWindowController.h"
#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/AppExit.h"
#include "platform/gui/AppState.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QWindow>

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A sample effect from the build, installed in the user's effects folder (its code linked, not copied).
void installSampleEffect(const std::string& name) {
    const std::string from = std::string(SAMPLE_EFFECTS) + "/" + name + ".effect/Contents";
    const std::string to =
        platform::Paths::inHome("Library/Application Support/NorvaSavers/Effects/" + name + ".effect/Contents");
    fs::create_directories(to + "/MacOS");
    fs::copy(from + "/Info.plist", to + "/Info.plist");
    fs::copy(from + "/Resources", to + "/Resources", fs::copy_options::recursive);
    fs::create_symlink(from + "/MacOS/" + name, to + "/MacOS/" + name);
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

class LiveDemoDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::AppState::shared().setActiveForTesting(true);
        LivePrefs::setRunInBackground(false);
        // As the app leaves it after its first start (the one-time rewrite is marked done).
        ASSERT_TRUE(NorvaSettingsFile::write({{"dim", 20}, {"effect", "shuffle"}, {"mercuryMergeV3", true}}));
        before = *platform::Files::readBounded(NorvaSettingsFile::url());
    }
    void TearDown() override {
        driver.reset();
        controller.reset();
        model.reset();
        LivePrefs::setRunInBackground(false);
        QCoreApplication::processEvents();  // a posted exit of the run ends no later test's loop
        platform::AppExit::resetForTesting();
    }

    void start(bool withEffects = true) {
        if (withEffects)
            for (const char* name : {"Drift", "Pulse", "Rain"}) installSampleEffect(name);
        model = std::make_unique<SettingsModel>();
        controller = std::make_unique<SettingsWindowController>(*model);
        driver = std::make_unique<LiveDemoDriver>(*model, *controller, [this](const std::string& line) {
            std::lock_guard lock(printing);
            out.push_back(line);
        });
        driver->open();
        // The window comes on screen first (its live preview starts once it is drawn), then settles.
        ASSERT_TRUE(testsupport::waitUntil([this] {
            QWindow* shown = controller->window() ? controller->window()->windowHandle() : nullptr;
            return shown && shown->isExposed();
        }));
        clock.advance(LiveDemoDriver::kSettleSeconds);
        QCoreApplication::processEvents();
    }

    // The lines the script printed.
    std::vector<std::string> play(const std::string& script) {
        const std::size_t from = out.size();
        driver->play(DemoScript::parse(script));
        return {out.begin() + static_cast<long>(from), out.end()};
    }

    std::optional<platform::Value> stored(const std::string& key) {
        const auto values = NorvaSettingsFile::read();
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional<platform::Value>(found->second);
    }

    testsupport::ScratchEnvironment scratch;
    platform::FakeClock clock;
    std::string before;
    std::unique_ptr<SettingsModel> model;
    std::unique_ptr<SettingsWindowController> controller;
    std::unique_ptr<LiveDemoDriver> driver;
    std::mutex printing;
    std::vector<std::string> out;
};

TEST_F(LiveDemoDriverTest, SetStoresTheJsonValueAndTheEndRestoresTheFileByteForByte) {
    start(false);
    const struct {
        const char* line;
        const char* key;
        platform::Value value;
    } cases[] = {
        {"set fresh true", "fresh", true},
        {"set fresh 42", "fresh", 42},
        {"set dim 55.5", "dim", 55.5},
        {"set title abc", "title", "abc"},
        {"set title \"two words\"", "title", "two words"},
        {"set title", "title", ""},
        {"set title not json at all", "title", "not json at all"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(play(c.line).empty()) << c.line;
        EXPECT_EQ(stored(c.key), c.value) << c.line;
        EXPECT_EQ(model->values().at(c.key), c.value) << "the model re-read the file: " << c.line;
    }
    driver->close();
    EXPECT_EQ(out.back(), "LIVE DEMO DONE");
    EXPECT_EQ(stored("fresh"), std::nullopt) << "absent before the run, absent again";
    EXPECT_EQ(*platform::Files::readBounded(NorvaSettingsFile::url()), before);
}

TEST_F(LiveDemoDriverTest, PausesFollowTheCommandsAndTheirArguments) {
    start(false);
    const struct {
        const char* line;
        double seconds;
    } cases[] = {
        {"wait 2", 2},       {"wait", 1},       {"wait soon", 1},   {"wait inf", 1},   {"wait nan", 1},
        {"wait 0", 0},       {"wait -3", 0},    {"select general", 0.2},            {"deactivate", 1.2},
        {"activate", 0.8},   {"background 1", 0},                   {"recstop", 0},    {"shot", 0},
    };
    for (const auto& c : cases) {
        const double start = clock.now();
        play(c.line);
        EXPECT_NEAR(clock.now() - start, c.seconds, 1e-9) << c.line;
    }
    EXPECT_TRUE(LivePrefs::runInBackground());
    play("background yes");
    EXPECT_FALSE(LivePrefs::runInBackground());
}

TEST_F(LiveDemoDriverTest, StateMeasureAndUnknownLines) {
    start();
    const auto lines = play("state opening with more words\nmeasure 0 idle\nmeasure 2 busy\nSTATE x");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(startsWith(lines[0], "STATE opening: occlusionVisible=true active=true live=com.norvaworks.savers.effect.drift "
                                     "frozen=false starts="))
        << lines[0];
    EXPECT_TRUE(startsWith(lines[1], "MEASURE idle: cpu 0.0% gpu(system) avg -1% max -1% occlusionVisible=true")) << lines[1];
    EXPECT_TRUE(startsWith(lines[2], "MEASURE busy: cpu ")) << lines[2];
    EXPECT_NE(lines[2].find("% gpu(system) avg "), std::string::npos);
    EXPECT_EQ(lines[3], "unknown: [\"STATE\", \"x\"]");
}

TEST_F(LiveDemoDriverTest, SoakSwitchesEveryEffectAndReportsEveryNinth) {
    start();
    auto lines = play("soak 18 0.5");
    ASSERT_EQ(lines.size(), 3u) << (lines.empty() ? "" : lines[0]);
    EXPECT_TRUE(startsWith(lines[0], "SOAK 9: occlusionVisible=true")) << lines[0];
    EXPECT_TRUE(startsWith(lines[1], "SOAK 18: ")) << lines[1];
    EXPECT_TRUE(startsWith(lines[2], "SOAK done 18 switches in 12s: footprint ")) << lines[2];
    EXPECT_NE(lines[2].find(" live=none "), std::string::npos) << "the soak ends on the General page: " << lines[2];

    for (const char* line : {"soak 0", "soak -4 0.5"}) {
        lines = play(line);
        ASSERT_EQ(lines.size(), 1u) << line;
        EXPECT_TRUE(startsWith(lines[0], "SOAK done 0 switches in 3s: footprint ")) << lines[0];
    }
}

TEST_F(LiveDemoDriverTest, SoakWithoutEffectsIsSkipped) {
    start(false);
    EXPECT_EQ(play("soak 5 1"), std::vector<std::string>{"SOAK skipped: no effects installed"});
}

TEST_F(LiveDemoDriverTest, RecordingTakesPicturesOfTheSettingsWindow) {
    start();
    std::atomic<double> recorderNow{0};
    driver->setRecorderPacing({[&] { return recorderNow.load(); },
                               [&](double seconds) { recorderNow = recorderNow + seconds; }});
    const std::string one = scratch.root() + "/rec/one";
    const std::string two = scratch.root() + "/rec/two";
    // Waits (on the main thread, which takes the pictures) until the recorder has taken its first frame.
    const auto firstFrameOf = [](const std::string& folder) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(folder + "/f00000.png") && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    };
    std::vector<std::string> lines = play("recstop\nrec " + one + " 0");
    firstFrameOf(one);
    for (const auto& line : play("state a\nrec " + two + " 5")) lines.push_back(line);
    firstFrameOf(two);
    for (const auto& line : play("state b\nrecstop\nrecstop")) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(startsWith(lines[0], "STATE a: "));
    EXPECT_TRUE(startsWith(lines[1], "rec: ")) << "the second rec ended the first recording first";
    EXPECT_TRUE(startsWith(lines[2], "STATE b: "));
    EXPECT_TRUE(startsWith(lines[3], "rec: "));
    EXPECT_TRUE(fs::is_regular_file(one + "/f00000.png"));
    EXPECT_TRUE(fs::is_regular_file(two + "/f00000.png"));
}

TEST_F(LiveDemoDriverTest, ShotPicturesTheWindowOnlyWhileItIsShown) {
    start();
    const std::string shown = scratch.root() + "/shown.png";
    const std::string closed = scratch.root() + "/closed.png";
    play("shot " + shown);
    controller->close();
    play("shot " + closed);
    EXPECT_TRUE(fs::is_regular_file(shown));
    EXPECT_FALSE(fs::exists(closed));
}

TEST_F(LiveDemoDriverTest, AWholeRunOfOnlyCommentsEndsWithDoneThroughTheExitPath) {
    start();
    driver->run(DemoScript::parse("# nothing but comments\n\n   # and blanks\n"));
    EXPECT_EQ(out, std::vector<std::string>{"LIVE DEMO DONE"});
    EXPECT_TRUE(platform::AppExit::requested());
    EXPECT_EQ(platform::AppExit::requestedCode(), 0);
    EXPECT_EQ(*platform::Files::readBounded(NorvaSettingsFile::url()), before);
}

TEST_F(LiveDemoDriverTest, ARunnerThreadWaitsForEachStepOnTheMainThread) {
    start();
    std::atomic<bool> done{false};
    std::thread runner([&] {
        driver->play(DemoScript::parse("background 1\nstate from the runner\nset fresh 7"));
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    runner.join();
    EXPECT_TRUE(LivePrefs::runInBackground());
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(startsWith(out[0], "STATE from: occlusionVisible=true")) << out[0];
    EXPECT_EQ(model->values().at("fresh"), platform::Value(7));
}

TEST(LiveDemoTest, AnUnreadableScriptFailsWithoutOpeningTheWindow) {
    testsupport::ScratchEnvironment scratch;
    const std::string latin1 = scratch.root() + "/latin1.demo";
    testsupport::writeFile(latin1, "state caf\xE9\n");
    for (const std::string& path : {scratch.root() + "/missing.demo", latin1}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(LiveDemo::run(path), 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "FAIL: cannot read script " + path + "\n");
    }
    EXPECT_TRUE(QApplication::topLevelWidgets().empty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
}

}  // namespace

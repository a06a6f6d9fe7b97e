// Choosing and loading the effect: the wanted identifier, the random choice, the failure paths
// that leave the backdrop alone, the start notification, and Lumora.saver as the engine loads it.
#include "saver/host/EffectChoice.h"
#include "saver/host/EffectLoader.h"
#include "saver/host/EffectStartedNotice.h"
#include "saver/host/NorvaSaverView.h"

#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/gui/DistributedNotificationCenter.h"
#include "platform/saver/Bundle.h"
#include "platform/saver/BundleLoader.h"
#include "tests/saver_host/RecorderFixture.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <filesystem>
#include <map>
#include <memory>

namespace {

namespace fs = std::filesystem;
using EffectDiscovery::Effect;
using platform::Env::ScopedOverride;
using platform::View;
using saverhost::clearRecorder;
using saverhost::hostFixture;
using saverhost::installInUserFolder;
using saverhost::recorderMessages;
using saverhost::namedSubview;

const std::string kRecorderID = "com.norvaworks.savers.effect.host-recorder";
const std::string kDriftID = "com.norvaworks.savers.effect.drift";

// The start notice's object for a host on the primary screen: "<display id>\t<effect name>". The id
// is the platform's display id (1 under offscreen, the RandR output id under X11).
QString startedObject(const char* effectName) { return QString::number(saverhost::primaryDisplayID()) + "\t" + effectName; }

// --- the wanted identifier and the choice ---

TEST(EffectChoice, TheWantedIdentifierIsTheKeptOneThenTheEnvironmentThenTheSettingThenShuffle) {
    testsupport::ScratchEnvironment scratch;
    platform::LogCapture log;
    ScopedOverride noEnvironment("NORVA_EFFECT", std::nullopt);
    EXPECT_EQ(EffectChoice::wantedIdentifier(std::nullopt), "shuffle");
    EXPECT_TRUE(log.contains("get effect -> nil"));

    testsupport::writeFile(scratch.sharedFolder() + "/settings.json", R"({"effect": "com.example.set"})");
    EXPECT_EQ(EffectChoice::wantedIdentifier(std::nullopt), "com.example.set");
    {
        ScopedOverride environment("NORVA_EFFECT", "com.example.env");
        log.clear();
        EXPECT_EQ(EffectChoice::wantedIdentifier(std::nullopt), "com.example.env");
        EXPECT_EQ(EffectChoice::wantedIdentifier(std::string("com.example.kept")), "com.example.kept");
        EXPECT_FALSE(log.contains("get effect -> com.example.set"));  // the setting is not read
    }
    testsupport::writeFile(scratch.sharedFolder() + "/settings.json", R"({"effect": 7})");
    EXPECT_EQ(EffectChoice::wantedIdentifier(std::nullopt), "shuffle");
}

TEST(EffectChoice, TheOldMercuryIdentifierIsReadAsQuicksilverWhereverItComesFrom) {
    testsupport::ScratchEnvironment scratch;
    ScopedOverride noEnvironment("NORVA_EFFECT", std::nullopt);
    const std::string mercury = "com.norvaworks.savers.effect.mercury";
    const std::string quicksilver = "com.norvaworks.savers.effect.quicksilver";
    testsupport::writeFile(scratch.sharedFolder() + "/settings.json", R"({"effect": ")" + mercury + R"("})");
    EXPECT_EQ(EffectChoice::wantedIdentifier(std::nullopt), quicksilver);
    EXPECT_EQ(EffectChoice::wantedIdentifier(mercury), quicksilver);

    const std::vector<Effect> installed = {{"com.example.a", "A", "/a"}, {quicksilver, "Quicksilver", "/q"}};
    auto never = [](std::size_t) -> std::size_t { throw std::logic_error("no random choice expected"); };
    EXPECT_EQ(EffectChoice::choose(installed, EffectChoice::wantedIdentifier(std::nullopt), never)->id, quicksilver);
}

TEST(EffectChoice, AnIdentifierThatMatchesNothingDrawsAmongAllInstalledEffects) {
    const std::vector<Effect> installed = {{"a", "A", "/a"}, {"b", "B", "/b"}, {"c", "C", "/c"}};
    std::vector<std::size_t> counts;
    auto pick = [&](std::size_t count) {
        counts.push_back(count);
        return std::size_t(2);
    };
    EXPECT_EQ(EffectChoice::choose(installed, "b", pick)->id, "b");
    EXPECT_TRUE(counts.empty());
    EXPECT_EQ(EffectChoice::choose(installed, "shuffle", pick)->id, "c");
    EXPECT_EQ(EffectChoice::choose(installed, "com.example.gone", pick)->id, "c");
    EXPECT_EQ(counts, (std::vector<std::size_t>{3, 3}));
    EXPECT_FALSE(EffectChoice::choose({}, "shuffle", pick));

    std::map<std::string, int> drawn;  // the system generator reaches every effect
    for (int i = 0; i < 300; ++i) ++drawn[EffectChoice::choose(installed, "shuffle")->id];
    EXPECT_EQ(drawn.size(), 3u);
}

// --- loading through the host ---

class EffectLoadTest : public ::testing::Test {
protected:
    EffectLoadTest() {
        QImage card(64, 40, QImage::Format_RGB32);
        card.fill(QColor(90, 110, 130));
        platform::Files::createFolders(scratch.root() + "/desktops");
        card.save(QString::fromStdString(saverhost::primaryTestCard(scratch.root() + "/desktops")), "JPG");
        QImage logo(40, 20, QImage::Format_ARGB32);
        logo.fill(Qt::white);
        platform::Files::createFolders(scratch.sharedFolder());
        logo.save(QString::fromStdString(scratch.sharedFolder() + "/custom-logo.png"));
        clearRecorder();
    }

    void writeSettings(const std::string& json) { testsupport::writeFile(scratch.sharedFolder() + "/settings.json", json); }

    // A started host of 1280 x 800 in a window.
    NorvaSaverView* startHost(bool preview = false) {
        windows.push_back(std::make_unique<QWidget>());
        windows.back()->resize(1280, 800);
        auto* host = new NorvaSaverView(QRectF(0, 0, 1280, 800), preview);
        host->setParent(windows.back().get());
        host->startAnimation();
        return host;
    }

    testsupport::ScratchEnvironment scratch;
    ScopedOverride testCards{"NORVA_TEST_DESKTOP_DIR", scratch.root() + "/desktops"};
    ScopedOverride noChosenEffect{"NORVA_EFFECT", std::nullopt};
    platform::FakeClock clock;
    std::vector<std::pair<QString, QString>> posts;
    EffectStartedNotice::ScopedRecorder recordPosts{
        [this](const QString& name, const QString& object) { posts.emplace_back(name, object); }};
    std::vector<std::unique_ptr<QWidget>> windows;
};

TEST_F(EffectLoadTest, ABundleThatGivesNoScreenSaverViewLeavesTheBackdropAlone) {
    writeSettings(R"({"dim": 40, "tintEnabled": true, "logoMode": "custom", "snapshotOnLeftShift": true})");
    installInUserFolder(hostFixture("Recorder.effect"));
    const std::map<std::string, std::string> failing = {
        {"PlainView.effect", "com.norvaworks.savers.effect.host-plain-view"},
        {"GivesNothing.effect", "com.norvaworks.savers.effect.host-gives-nothing"},
        {"MissingClass.effect", "com.norvaworks.savers.effect.host-missing-class"},
        {"Corrupt.effect", "com.norvaworks.savers.effect.host-corrupt"},
    };
    for (const auto& [bundle, id] : failing) installInUserFolder(hostFixture(bundle));

    for (const auto& [bundle, id] : failing) {
        SCOPED_TRACE(bundle);
        ScopedOverride chosen("NORVA_EFFECT", id);
        NorvaSaverView* host = startHost();
        const std::vector<View*> views = host->subviews();
        ASSERT_EQ(views.size(), 1u);  // the backdrop, without effect, grade or logo
        EXPECT_EQ(views[0]->frame(), QRectF(0, 0, 1280, 800));
        host->animateOneFrame();
        host->setFrameSize({1920, 1080});  // no rebuild happens without an effect
        clock.advance(1);
        EXPECT_EQ(host->subviews().size(), 1u);
        host->stopAnimation();
    }
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(recorderMessages(), "");  // no other effect was tried instead
}

// The product log stays silent about an effect that gives no view; the developer category says why.
TEST_F(EffectLoadTest, WhyAnEffectGaveNoViewGoesOnlyToItsDeveloperCategory) {
    const std::map<std::string, std::string> reasons = {
        {"PlainView.effect", "is not a screen-saver view"},
        {"GivesNothing.effect", "the effect's initialiser gave no view ("},
        {"MissingClass.effect", "has no class \"FixtureAbsentClass\""},
        {"Corrupt.effect", "cannot load the code of "},
    };
    for (const auto& [bundle, reason] : reasons) {
        SCOPED_TRACE(bundle);
        const std::string path = hostFixture(bundle);
        for (const bool switchedOn : {false, true}) {
            ScopedOverride developerLog(platform::kDeveloperLogVariable,
                                        switchedOn ? std::optional<std::string>(EffectLoader::kDeveloperLogCategory)
                                                   : std::nullopt);
            platform::LogCapture log;
            EXPECT_EQ(EffectLoader::makeEffectView(path, QRectF(0, 0, 64, 40), false), nullptr);
            const std::vector<platform::LogLine> lines = log.lines();
            if (!switchedOn) {
                EXPECT_TRUE(lines.empty()) << lines.front().message;
                continue;
            }
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].category, EffectLoader::kDeveloperLogCategory);
            EXPECT_NE(lines[0].message.find(reason), std::string::npos) << lines[0].message;
            EXPECT_NE(lines[0].message.find(path), std::string::npos) << lines[0].message;
        }
    }
}

TEST_F(EffectLoadTest, WithNoEffectInstalledOnlyTheBackdropShows) {
    writeSettings(R"({"dim": 40, "snapshotOnLeftShift": true})");
    NorvaSaverView* host = startHost();
    EXPECT_EQ(host->subviews().size(), 1u);
    EXPECT_TRUE(posts.empty());
}

TEST_F(EffectLoadTest, TheEffectGetsTheHostsBoundsAndPreviewFlagAndLiesAboveTheBackdrop) {
    installInUserFolder(hostFixture("Recorder.effect"));
    NorvaSaverView* host = startHost(true);
    const std::vector<View*> views = host->subviews();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[1]->objectName(), "recorder");
    EXPECT_EQ(recorderMessages(), "init 1280x800 preview,startAnimation");
}

TEST_F(EffectLoadTest, TheStartNotificationNeedsASnapshotSettingThatIsTheBooleanTrueAndNoPreview) {
    installInUserFolder(hostFixture("Recorder.effect"));
    struct Case {
        const char* settings;
        bool preview;
        bool posted;
    };
    const Case cases[] = {
        {R"({})", false, false},
        {R"({"snapshotOnLeftShift": false, "snapshotPotterySTL": false})", false, false},
        {R"({"snapshotOnLeftShift": true})", false, true},
        {R"({"snapshotOnLeftShift": false, "snapshotPotterySTL": true})", false, true},
        {R"({"snapshotOnLeftShift": "true", "snapshotPotterySTL": 1})", false, false},
        {R"({"snapshotOnLeftShift": true, "snapshotPotterySTL": true})", true, false},
        {R"(not json)", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + (c.preview ? " preview" : ""));
        writeSettings(c.settings);
        posts.clear();
        startHost(c.preview)->stopAnimation();
        if (c.posted) {
            ASSERT_EQ(posts.size(), 1u);
            EXPECT_EQ(posts[0].first, "com.norvaworks.savers.effectStarted");
            EXPECT_EQ(posts[0].second, startedObject("Recorder"));
        } else {
            EXPECT_TRUE(posts.empty());
        }
    }
}

TEST_F(EffectLoadTest, ARebuildKeepsTheRunsEffectAndPostsAgain) {
    installInUserFolder(hostFixture("Recorder.effect"));
    installInUserFolder(hostFixture("DuplicateDrift.effect"));  // here the only bundle with Drift's identifier
    writeSettings(R"({"snapshotPotterySTL": true})");
    NorvaSaverView* host = nullptr;
    {
        ScopedOverride chosen("NORVA_EFFECT", kRecorderID);
        host = startHost();
    }
    ScopedOverride otherChoice("NORVA_EFFECT", kDriftID);
    host->setFrameSize({1920, 1080});
    clock.advance(1);
    EXPECT_NE(namedSubview(*host, "recorder"), nullptr);
    EXPECT_EQ(namedSubview(*host, "duplicate-drift"), nullptr);
    EXPECT_EQ(posts.size(), 2u);

    host->startAnimation();  // a new start chooses anew
    EXPECT_NE(namedSubview(*host, "duplicate-drift"), nullptr);
    EXPECT_EQ(posts.back().second, startedObject("Duplicate Drift"));
}

TEST(EffectStartedNotice, ReachesObserversOnTheSessionBus) {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
    testsupport::ScratchEnvironment scratch;
    ScopedOverride chosen("NORVA_EFFECT", kRecorderID);
    installInUserFolder(hostFixture("Recorder.effect"));
    testsupport::writeFile(scratch.sharedFolder() + "/settings.json", R"({"snapshotOnLeftShift": true})");
    QObject owner;
    std::vector<QString> objects;
    platform::DistributedNotificationCenter::shared().addObserver(
        "com.norvaworks.savers.effectStarted", &owner, [&](const QString& object) { objects.push_back(object); });

    QWidget window;
    window.resize(320, 200);
    auto* host = new NorvaSaverView(QRectF(0, 0, 320, 200), false);
    host->setParent(&window);
    host->startAnimation();
    QElapsedTimer waited;
    waited.start();
    while (objects.empty() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(objects, std::vector<QString>{startedObject("Recorder")});
    host->stopAnimation();
}

// --- Lumora.saver as the engine sees it ---

TEST_F(EffectLoadTest, LumoraSaverShowsItsOwnEffectBeforeAUserBundleWithTheSameIdentifier) {
    auto saver = platform::Bundle::at(testsupport::buildDir() + "/bundles/Lumora.saver");
    ASSERT_TRUE(saver);
    EXPECT_EQ(saver->identifier(), "com.norvaworks.savers.host");
    EXPECT_TRUE(saver->resource("generic-desktop", "jpg"));
    EXPECT_TRUE(saver->resource("zindle-logo", "png"));
    for (const char* effect : {"Drift.effect", "Pulse.effect", "Rain.effect"})
        EXPECT_TRUE(platform::Files::isFolder(saver->resourcePath() + "/Effects/" + effect)) << effect;
    const auto loaded = platform::loadPrincipalClass(saver->path());
    ASSERT_TRUE(loaded) << loaded.error();
    const platform::RegisteredClass* principal = loaded->principalClass;
    ASSERT_NE(principal, nullptr);
    ASSERT_TRUE(principal->isScreenSaverView());

    installInUserFolder(hostFixture("DuplicateDrift.effect"));
    ScopedOverride chosen("NORVA_EFFECT", kDriftID);
    QWidget window;
    window.resize(640, 400);
    platform::ScreenSaverView* host = principal->createScreenSaverView(QRectF(0, 0, 640, 400), false);
    ASSERT_NE(host, nullptr);
    host->setParent(&window);
    host->startAnimation();

    const std::vector<View*> views = host->subviews();
    ASSERT_EQ(views.size(), 2u);  // the test card backdrop and the effect
    EXPECT_NE(views[1]->objectName(), "duplicate-drift");
    EXPECT_TRUE(platform::Bundle::at(saver->resourcePath() + "/Effects/Drift.effect")->isLoaded());
    host->stopAnimation();
}

TEST_F(EffectLoadTest, TheSampleEffectsDrawOverTheBackdropWithTheirOwnOptions) {
    auto saver = platform::Bundle::at(testsupport::buildDir() + "/bundles/Lumora.saver");
    ASSERT_TRUE(saver);
    const auto loaded = platform::loadPrincipalClass(saver->path());
    ASSERT_TRUE(loaded) << loaded.error();
    const platform::RegisteredClass* principal = loaded->principalClass;
    ASSERT_NE(principal, nullptr);
    writeSettings(R"({"pulseColor": "teal", "rainColor": "white", "driftCount": 40})");

    for (const char* name : {"drift", "pulse", "rain"}) {
        SCOPED_TRACE(name);
        ScopedOverride chosen("NORVA_EFFECT", std::string("com.norvaworks.savers.effect.") + name);
        QWidget window;
        window.resize(640, 400);
        platform::ScreenSaverView* host = principal->createScreenSaverView(QRectF(0, 0, 640, 400), false);
        host->setParent(&window);
        host->startAnimation();
        for (int i = 0; i < 10; ++i) host->animateOneFrame();
        const QImage frame = host->grab().toImage();
        ASSERT_EQ(frame.size(), QSize(640, 400));

        int backdrop = 0, painted = 0;
        for (int y = 0; y < frame.height(); y += 4) {
            for (int x = 0; x < frame.width(); x += 4) {
                const QColor pixel = frame.pixelColor(x, y);
                const bool nearCard = std::abs(pixel.red() - 90) < 12 && std::abs(pixel.green() - 110) < 12 &&
                                      std::abs(pixel.blue() - 130) < 12;
                ++(nearCard ? backdrop : painted);
            }
        }
        EXPECT_GT(backdrop, painted / 4) << "the backdrop shows through";
        EXPECT_GT(painted, 100) << "the effect draws";
        if (std::string(name) == "pulse") {
            EXPECT_EQ(frame.pixelColor(320, 200), QColor(20, 200, 190));
        }
        host->stopAnimation();
    }
}

}  // namespace

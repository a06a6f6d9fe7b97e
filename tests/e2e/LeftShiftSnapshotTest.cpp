// Left-Shift snapshots end to end: the engine runs Lumora.saver with an effect that posts vessel
// profiles like the pottery effect, the app's snapshot controller runs as a process of its own on
// the same display and bus, and XTest presses Shift by keycode. Left Shift ends the run and leaves
// the picture (or, with vessel models on, the STL model) in NORVA_SNAPSHOT_DIR; right Shift ends
// the run and leaves nothing. A screen split into two monitors gives one picture per monitor.
#include "tests/e2e/EngineRunTest.h"
#include "tests/support/SplitMonitors.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <QColorSpace>
#include <QImage>

#include <cmath>

namespace {

const QString kProfile = QStringLiteral("com.norvaworks.savers.potteryProfile");
constexpr unsigned kLeftShift = 50;
constexpr unsigned kRightShift = 62;

// The fixture effect fills its view with one colour.
void expectTheVesselColourAtTheCentre(const QImage& picture) {
    const QColor centre = picture.convertedToColorSpace(QColorSpace(QColorSpace::SRgb))
                              .pixelColor(picture.width() / 2, picture.height() / 2);
    EXPECT_LE(std::abs(centre.red() - 0x30) + std::abs(centre.green() - 0xa0) + std::abs(centre.blue() - 0xf0), 12)
        << centre.name().toStdString();
}

class LeftShiftSnapshot : public e2e::EngineRunTest {
protected:
    void SetUp() override {
        EngineRunTest::SetUp();
        if (IsSkipped()) return;
        if (!platform::Files::isFolder(e2e::EngineProcess::lumoraSaver().toStdString()))
            GTEST_SKIP() << "Lumora.saver is not built";
        const std::string effects = platform::Paths::join(scratch_.home(), "Library/Application Support/NorvaSavers/Effects");
        ASSERT_TRUE(platform::Files::createFolders(effects));
        const std::string bundle = std::string(NORVA_SNAPSHOT_FIXTURES_DIR) + "/Vessel.effect";
        ASSERT_EQ(QProcess::execute("cp", {"-R", QString::fromStdString(bundle), QString::fromStdString(effects)}), 0);
        observe(kProfile);
    }
    void TearDown() override {
        if (listener_.state() != QProcess::NotRunning) {
            listener_.terminate();
            listener_.waitForFinished(5000);
        }
        EngineRunTest::TearDown();
    }

    void settings(bool models) {
        testsupport::writeFile(scratch_.sharedFolder() + "/settings.json",
                               std::string(R"({"effect": "com.norvaworks.savers.effect.fixture-vessel", )") +
                                   R"("snapshotOnLeftShift": true, "snapshotPotterySTL": )" + (models ? "true" : "false") +
                                   "}");
    }

    void startListener() {
        const e2e::EngineEnvironment environment = engineEnvironment();
        QProcessEnvironment variables;
        variables.insert("HOME", QString::fromStdString(environment.home));
        variables.insert("NORVA_SYSTEM_ROOT", QString::fromStdString(environment.systemRoot));
        variables.insert("QT_QPA_PLATFORM", "xcb");
        variables.insert("DISPLAY", environment.display);
        variables.insert("DBUS_SESSION_BUS_ADDRESS", environment.busAddress);
        variables.insert("XDG_RUNTIME_DIR", QString::fromStdString(scratch_.root()));
        variables.insert("NORVA_SNAPSHOT_DIR", QString::fromStdString(snapshots_));
        listener_.setProcessEnvironment(variables);
        listener_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        listener_.start(NORVA_SNAPSHOT_LISTENER, {});
        ASSERT_TRUE(listener_.waitForStarted(e2e::kChildDeadlineMilliseconds));
        // A run that starts before the listener observes the bus is one whose effect it never hears of.
        ASSERT_TRUE(waitForListener("listening\n")) << output_.toStdString();
    }

    bool waitForListener(const QByteArray& line, int milliseconds = e2e::kChildDeadlineMilliseconds) {
        return e2e::waitUntil(
            [&] {
                output_ += listener_.readAllStandardOutput();
                return output_.contains(line);
            },
            milliseconds);
    }

    // Starts the run with the listener armed on it; with models on, once a profile was posted and
    // the listener holds one.
    void startArmedRun(e2e::EngineProcess& engine, bool models) {
        settings(models);
        ASSERT_NO_FATAL_FAILURE(startListener());
        // The listener watches the engine's bus name appear and arms on it or on didstart.
        engine.start({e2e::EngineProcess::lumoraSaver()});
        ASSERT_TRUE(waitForNotifications(e2e::kDidStart, 1)) << engine.errorOutput().toStdString();
        if (models) {
            ASSERT_TRUE(waitForNotifications(kProfile, 1)) << engine.errorOutput().toStdString() << unifiedLog();
        }
        ASSERT_TRUE(waitForListener("ready\n")) << output_.toStdString();
    }

    void pressAndWaitForTheEnd(e2e::EngineProcess& engine, unsigned keycode) {
        x_->pressKey(keycode);
        ASSERT_TRUE(waitForNotifications(e2e::kDidStop, 1)) << engine.errorOutput().toStdString();
        EXPECT_EQ(engine.waitForExit(), 0) << engine.errorOutput().toStdString() << unifiedLog();
        ASSERT_TRUE(waitForListener("idle\n")) << output_.toStdString();
    }

    bool waitForFiles(std::size_t count) {
        return e2e::waitUntil([&] { return platform::Files::listFolder(snapshots_).size() >= count; }, 15000);
    }

    const std::string snapshots_ = scratch_.root() + "/snapshots";
    QProcess listener_;
    QByteArray output_;
};

TEST_F(LeftShiftSnapshot, LeftShiftSavesThePictureOfTheRunningSaver) {
    e2e::EngineProcess engine(engineEnvironment());
    ASSERT_NO_FATAL_FAILURE(startArmedRun(engine, false));
    pressAndWaitForTheEnd(engine, kLeftShift);

    ASSERT_TRUE(waitForFiles(1));
    const std::vector<std::string> files = platform::Files::listFolder(snapshots_);
    ASSERT_EQ(files.size(), 1u);
    const QString name = QString::fromStdString(files.front());
    EXPECT_TRUE(name.startsWith("Lumora Vessel Pottery ")) << files.front();
    EXPECT_TRUE(name.endsWith(".png")) << files.front();
    // The file is made first and filled after: its picture is whole once it reads.
    QImage picture;
    ASSERT_TRUE(e2e::waitUntil([&] { return picture.load(QString::fromStdString(snapshots_ + "/" + files.front())); },
                               10000));
    ASSERT_EQ(picture.size(), QSize(kScreenWidth, kScreenHeight));
    expectTheVesselColourAtTheCentre(picture);
}

// Two monitors on the one output: the saver shows a view on each, and each picture is named after
// the effect its own view reported, numbered by display, at its monitor's size.
TEST_F(LeftShiftSnapshot, EachMonitorOfASplitScreenGivesItsOwnPicture) {
    const auto split = testsupport::splitIntoTwoMonitors(QString::fromStdString(display_->name()));
    ASSERT_TRUE(split.has_value());
    e2e::EngineProcess engine(engineEnvironment());
    ASSERT_NO_FATAL_FAILURE(startArmedRun(engine, false));
    pressAndWaitForTheEnd(engine, kLeftShift);

    ASSERT_TRUE(waitForFiles(2));
    const std::vector<std::string> files = platform::Files::listFolder(snapshots_);
    ASSERT_EQ(files.size(), 2u);
    for (std::size_t index = 0; index < files.size(); ++index) {
        const QString name = QString::fromStdString(files[index]);
        SCOPED_TRACE(files[index]);
        EXPECT_TRUE(name.startsWith("Lumora Vessel Pottery "));
        EXPECT_TRUE(name.endsWith(QString(" - Display %1.png").arg(index + 1)));
        QImage picture;
        ASSERT_TRUE(e2e::waitUntil([&] { return picture.load(QString::fromStdString(snapshots_ + "/" + files[index])); },
                                   10000));
        EXPECT_EQ(picture.size(), split->left.size());
        expectTheVesselColourAtTheCentre(picture);
    }
}

TEST_F(LeftShiftSnapshot, WithVesselModelsOnThePotteryDisplayGivesAnStl) {
    e2e::EngineProcess engine(engineEnvironment());
    ASSERT_NO_FATAL_FAILURE(startArmedRun(engine, true));
    pressAndWaitForTheEnd(engine, kLeftShift);

    ASSERT_TRUE(waitForFiles(1));
    const std::vector<std::string> files = platform::Files::listFolder(snapshots_);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(files.front()).startsWith("Lumora Pottery ")) << files.front();
    EXPECT_TRUE(QString::fromStdString(files.front()).endsWith(".stl")) << files.front();
    // Seven points from the axis to the axis: 5 rings with a radius, 6 ring pairs, 2 x 160 x 5 facets
    // (the file is made first and filled after).
    const std::size_t modelSize = 84u + 50u * 1600u;
    const std::string model = snapshots_ + "/" + files.front();
    EXPECT_TRUE(e2e::waitUntil([&] { return platform::Files::readBounded(model).value_or("").size() >= modelSize; }, 10000));
    EXPECT_EQ(platform::Files::readBounded(model)->size(), modelSize);
}

TEST_F(LeftShiftSnapshot, RightShiftEndsTheRunAndSavesNothing) {
    e2e::EngineProcess engine(engineEnvironment());
    ASSERT_NO_FATAL_FAILURE(startArmedRun(engine, false));
    pressAndWaitForTheEnd(engine, kRightShift);
    // The listener finishes what its writer has begun before it exits.
    listener_.terminate();
    ASSERT_TRUE(listener_.waitForFinished(5000));
    EXPECT_TRUE(platform::Files::listFolder(snapshots_).empty());
}

}  // namespace

#include "app/capture/SaverSnapshot.h"
#include "app/capture/SaverSnapshotter.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "tests/saver_snapshot/SnapshotFakes.h"
#include "tests/support/ScratchEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QColorSpace>
#include <QFileInfo>
#include <QImage>

using namespace snapshottest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// 1 May 2024 19:07:33 UTC.
const QDateTime kPress = QDateTime::fromSecsSinceEpoch(1714590453, Qt::UTC);
const QString kTime = kPress.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
const char* kFreshProfile = "0,0;1,0;1,2;0,2";

class Snapshotter : public ::testing::Test {
protected:
    void SetUp() override {
        system.capture->addDisplay(5, QSize(64, 40), Qt::red);
        system.capture->addDisplay(6, QSize(32, 20), Qt::blue);
        system.screens->screens = {{6, 1.0, QSize(32, 20)}, {5, 1.0, QSize(64, 40)}};
        settings(true, false);
    }
    void TearDown() override { snapshotter.reset(); }

    void settings(bool pictures, bool models) {
        testsupport::writeFile(scratch.sharedFolder() + "/settings.json",
                               std::string("{\"effect\": \"com.norvaworks.savers.effect.quicksilver\", ") +
                                   "\"snapshotOnLeftShift\": " + (pictures ? "true" : "false") +
                                   ", \"snapshotPotterySTL\": " + (models ? "true" : "false") + "}");
    }
    // Arms and lets the stream start hand its keepers over.
    void armWithStreams() {
        snapshotter->arm("didstart");
        system.background->runAll();
    }
    void press() {
        snapshotter->fire(kPress, folder);
        system.background->runAll();
    }
    std::vector<std::string> files() const { return platform::Files::listFolder(folder); }
    QString file(const QString& name) const { return QString::fromStdString(folder) + "/" + name; }

    testsupport::ScratchEnvironment scratch;
    const std::string folder = platform::Paths::join(scratch.root(), "Desktop");
    platform::FakeClock clock;
    platform::LogCapture log;
    FakeSnapshotSystem system;
    std::unique_ptr<SaverSnapshotter> snapshotter = std::make_unique<SaverSnapshotter>(system.services());
};

TEST_F(Snapshotter, ArmsOnlyWithASettingOnAndKeyAccess) {
    settings(false, false);
    snapshotter->arm("didstart");
    EXPECT_FALSE(snapshotter->isArmed());
    EXPECT_THAT(log.messages(), IsEmpty());

    settings(true, false);
    system.inputMonitoring = false;
    snapshotter->arm("didstart");
    snapshotter->screenSaverStopped();
    EXPECT_THAT(log.messages(),
                ElementsAre("snapshot: option on but no Input Monitoring permission for Lumora; not armed"));

    log.clear();
    system.inputMonitoring = true;
    snapshotter->arm("didstart");
    snapshotter->arm("engine launched");
    EXPECT_TRUE(snapshotter->isArmed());
    EXPECT_EQ(system.keys->listeners, 1);
    EXPECT_THAT(log.messages(), ElementsAre("snapshot armed (didstart)"));
}

TEST_F(Snapshotter, WithoutAKeyListenerItStaysArmedAndSeesNoPresses) {
    system.keys->canListen = false;
    snapshotter->arm("didstart");
    EXPECT_TRUE(snapshotter->isArmed());
    EXPECT_EQ(system.keys->listeners, 0);
    EXPECT_TRUE(log.contains("snapshot: could not create the event tap (Input Monitoring?)"));
}

TEST_F(Snapshotter, PicturesOfEveryDisplayInScreenOrderNamedByTheirEffects) {
    armWithStreams();
    ASSERT_EQ(snapshotter->keepers().size(), 2u);
    EXPECT_EQ(snapshotter->keepers()[0]->display(), 6u);
    snapshotter->effectStarted("5\tPulse");
    snapshotter->effectStarted("6\tDrift");
    system.keys->press();
    system.background->runAll();
    // fire() with the real folder and time went to the Desktop under the scratch home; use ours.
    clock.advance(2);
    press();
    EXPECT_THAT(files(), ElementsAre(("Lumora Drift " + kTime + " - Display 1.png").toStdString(),
                                     ("Lumora Pulse " + kTime + " - Display 2.png").toStdString()));
    const QImage first(file("Lumora Drift " + kTime + " - Display 1.png"));
    EXPECT_EQ(first.size(), QSize(32, 20));
    EXPECT_EQ(first.colorSpace(), QColorSpace(QColorSpace::DisplayP3));
    const QColor shown = first.convertedToColorSpace(QColorSpace(QColorSpace::SRgb)).pixelColor(3, 3);
    EXPECT_LE(shown.red() + shown.green(), 4);
    EXPECT_GE(shown.blue(), 252);
    EXPECT_TRUE(log.contains(("snapshot saved Lumora Pulse " + kTime + " - Display 2.png 64x40").toStdString()));
    EXPECT_EQ(platform::Files::listFolder(scratch.home() + "/Desktop").size(), 2u);
}

TEST_F(Snapshotter, PressesWithinTheGuardAreIgnored) {
    armWithStreams();
    press();
    clock.advance(1.5);
    press();
    EXPECT_EQ(files().size(), 2u);
    clock.advance(0.1);
    press();
    EXPECT_EQ(files().size(), 4u);
}

TEST_F(Snapshotter, PotteryDisplaysGetAModelInsteadOfAPictureWhileTheProfileIsFresh) {
    settings(true, true);
    armWithStreams();
    snapshotter->effectStarted("5\tPOTTERY wheel");
    snapshotter->effectStarted("6\tDrift");
    snapshotter->profileReceived(QString("5\t") + kFreshProfile);
    clock.advance(3);
    press();
    const QString model = "Lumora Pottery " + kTime + ".stl";
    EXPECT_THAT(files(), ElementsAre(("Lumora Drift " + kTime + ".png").toStdString(), model.toStdString()));
    EXPECT_EQ(QFileInfo(file(model)).size(), 84 + 50 * 640);
    EXPECT_TRUE(log.contains(("snapshot saved " + model + " 32084 bytes").toStdString()));
}

TEST_F(Snapshotter, AStaleShortOrMissingProfileFallsBackToThePicture) {
    settings(true, true);
    armWithStreams();
    snapshotter->effectStarted("5\tPottery");
    const struct {
        const char* name;
        QString profile;
        double age;
    } cases[] = {{"stale", QString("5\t") + kFreshProfile, 9}, {"two points", "5\t1,0;1,2", 0},
                 {"malformed", "5\tnan,1;1,inf;x,y", 0}, {"none", "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.profile.isEmpty()) snapshotter->profileReceived(c.profile);
        clock.advance(c.age + 2);
        log.clear();
        platform::Files::removeAll(folder);
        press();
        EXPECT_EQ(files().size(), 2u);
        for (const std::string& name : files()) EXPECT_TRUE(QString::fromStdString(name).endsWith(".png")) << name;
        EXPECT_TRUE(log.contains("snapshot: Pottery on display 5 but no recent vessel profile"));
    }
}

TEST_F(Snapshotter, ModelsAloneNeedNoStreams) {
    settings(false, true);
    snapshotter->arm("didstart");
    EXPECT_EQ(system.background->size(), 0u);
    snapshotter->effectStarted("7\tPottery");
    snapshotter->effectStarted("8\tPottery");
    snapshotter->profileReceived(QString("7\t") + kFreshProfile);
    snapshotter->profileReceived(QString("8\t") + kFreshProfile);
    press();
    EXPECT_THAT(files(), ElementsAre(("Lumora Pottery " + kTime + " - Display 1.stl").toStdString(),
                                     ("Lumora Pottery " + kTime + " - Display 2.stl").toStdString()));
}

TEST_F(Snapshotter, NothingToSaveYetIsLogged) {
    snapshotter->arm("didstart");  // the streams have not started yet
    press();
    EXPECT_THAT(files(), IsEmpty());
    EXPECT_TRUE(log.contains("snapshot: left Shift pressed but nothing to save yet"));
}

TEST_F(Snapshotter, DisarmStopsEverythingAndForgetsTheRun) {
    settings(true, true);
    armWithStreams();
    snapshotter->effectStarted("5\tPottery");
    snapshotter->profileReceived(QString("5\t") + kFreshProfile);
    EXPECT_EQ(SaverFrameKeeper::runningCount(), 2);
    snapshotter->disarm("engine quit");
    EXPECT_FALSE(snapshotter->isArmed());
    EXPECT_EQ(SaverFrameKeeper::runningCount(), 0);
    EXPECT_EQ(system.keys->listeners, 0);
    EXPECT_TRUE(log.contains("snapshot disarmed (engine quit)"));

    armWithStreams();
    press();
    EXPECT_EQ(files().size(), 2u);  // pictures only: the name and profile of the last run are gone
}

TEST_F(Snapshotter, ARearmDuringASlowStreamStartLeavesNoStreamRunning) {
    for (bool newestFirst : {false, true}) {
        SCOPED_TRACE(newestFirst);
        snapshotter->arm("didstart");
        snapshotter->screenSaverStopped();
        snapshotter->arm("didstart");
        ASSERT_EQ(system.background->size(), 2u);
        if (newestFirst) system.background->runNewest();
        system.background->runAll();
        EXPECT_EQ(SaverFrameKeeper::runningCount(), 2);
        EXPECT_EQ(snapshotter->keepers().size(), 2u);
        snapshotter->screenSaverStopped();
        EXPECT_EQ(SaverFrameKeeper::runningCount(), 0);
    }
}

TEST_F(Snapshotter, APressPendingWhenTheScreenSaverStopsIsStillSaved) {
    armWithStreams();
    system.keys->pendingPresses = 1;
    snapshotter->screenSaverStopped();
    EXPECT_FALSE(snapshotter->isArmed());
    EXPECT_THAT(log.messages(), ElementsAre("snapshot armed (didstart)", "snapshot disarmed (didstop)"));
    EXPECT_EQ(system.background->size(), 1u);  // the writer, handed the frames before the keepers stopped
    system.background->runAll();
    EXPECT_EQ(platform::Files::listFolder(scratch.home() + "/Desktop").size(), 2u);
}

TEST_F(Snapshotter, NoticesPairADisplayIdWithTheirText) {
    settings(false, true);
    // With models on and no profile, a press names the display of every pottery effect it knows.
    const struct {
        QString object;
        std::optional<std::uint32_t> display;
    } cases[] = {
        {"5\tPottery", 5},          {"abc\tPottery", 0}, {"99999999999\tPottery", 0}, {"5\tPottery\tB", 5},
        {"\t5\tPottery", 5},        {"\tPottery", {}},  {"5\t", {}},                 {"Pottery", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object.toStdString());
        SaverSnapshotter fresh(system.services());
        fresh.effectStarted(c.object);
        log.clear();
        fresh.fire(kPress, folder);
        if (c.display)
            EXPECT_THAT(log.messages(), ElementsAre("snapshot: Pottery on display " + std::to_string(*c.display) +
                                                    " but no recent vessel profile",
                                                    "snapshot: left Shift pressed but nothing to save yet"));
        else
            EXPECT_THAT(log.messages(), ElementsAre("snapshot: left Shift pressed but nothing to save yet"));
    }
}

TEST(SnapshotFallbackName, ComesFromTheChosenEffect) {
    testsupport::ScratchEnvironment scratch;
    const std::string path = scratch.sharedFolder() + "/settings.json";
    const struct {
        const char* settings;
        const char* expected;
    } cases[] = {
        {R"({"effect": "com.norvaworks.savers.effect.quicksilver"})", "Quicksilver"},
        {R"({"effect": "paint"})", "Paint"},
        {R"({"effect": "a..b."})", "B"},
        {R"({"effect": "shuffle"})", "Shuffle"},
        {R"({"effect": 3})", "Shuffle"},
        {R"({})", "Shuffle"},
        {"not json", "Shuffle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        testsupport::writeFile(path, c.settings);
        EXPECT_EQ(SaverSnapshotter::fallbackEffectName(), c.expected);
    }
}

}  // namespace

namespace {

TEST(SnapshotSettings, OnlyTheBooleanTrueSwitchesAFeatureOn) {
    testsupport::ScratchEnvironment scratch;
    const std::string path = scratch.sharedFolder() + "/settings.json";
    EXPECT_FALSE(SaverSnapshot::enabled());  // no file
    const struct {
        const char* settings;
        bool pictures, models;
    } cases[] = {
        {R"({"snapshotOnLeftShift": true})", true, false},
        {R"({"snapshotPotterySTL": true, "snapshotOnLeftShift": false})", false, true},
        {R"({"snapshotOnLeftShift": "true", "snapshotPotterySTL": 1})", false, false},
        {R"([true])", false, false},
        {"{", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        testsupport::writeFile(path, c.settings);
        EXPECT_EQ(SaverSnapshot::enabled(), c.pictures);
        EXPECT_EQ(SaverSnapshot::stlEnabled(), c.models);
    }
}

}  // namespace

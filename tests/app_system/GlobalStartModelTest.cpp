#include "app/system/GlobalStartModel.h"
#include "app/system/SystemIdle.h"
#include "platform/core/Log.h"
#include "platform/gui/AppState.h"
#include "tests/app_system/StartSettingsFixture.h"
#include "tests/support/Gate.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QThreadPool>


using ::testing::ElementsAre;
using ::testing::IsEmpty;
using platform::PlistNode;
using platform::Preferences::Host;

namespace {

using testsupport::Gate;

// The background services, journalled; corner writes go to the preference files without a restart.
struct FakeServices {
    std::shared_ptr<startsettingstests::GlobalLines> journal = std::make_shared<startsettingstests::GlobalLines>();
    std::shared_ptr<Gate> writeGate;  // set: corner writes wait for it
    std::shared_ptr<Gate> sleepGate;  // set: the display-sleep read waits for it

    GlobalStartServices services() const {
        return {
            .applyCorners =
                [journal = journal, gate = writeGate](const HotCorners::Changes& changes) {
                    if (gate) gate->waitUntilOpen();
                    std::string entry = "apply";
                    for (const auto& [corner, action] : changes)
                        entry += " " + HotCornerInfo::id(corner) + "=" + std::to_string(action);
                    journal->add(entry);
                    return HotCorners::apply(changes, false);
                },
            .restoreCorners =
                [journal = journal] {
                    journal->add("restore");
                    return HotCorners::restoreOriginals(false);
                },
            .displaySleepMinutes =
                [gate = sleepGate] {
                    if (gate) gate->waitUntilOpen();
                    return std::vector<std::int64_t>{10, 0};
                },
        };
    }
};

class GlobalStartModelTest : public startsettingstests::StartSettingsTest {
protected:
    // Lets background work finish and delivers its results to the main thread.
    static void finishBackground() {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    void setDock(const std::string& key, PlistNode value) {
        ASSERT_TRUE(platform::Preferences::setValue(key, std::move(value), HotCorners::domain, Host::Any));
    }
    static void becomeActive() { emit platform::AppState::shared().becameActive(); }

    platform::FakeClock clock;
    FakeServices fake;
};

}  // namespace

TEST_F(GlobalStartModelTest, EditsWithinTheDebounceAreWrittenOnceTogether) {
    GlobalStartModel model(fake.services());
    model.setCorner(HotCorner::tl, 5);
    clock.advance(1.0);
    model.setCorner(HotCorner::br, 6);
    clock.advance(1.0);
    model.setCorner(HotCorner::tl, 6);  // replaces the waiting 5
    model.setCorner(HotCorner::bl, 1);  // already shown: ignored
    EXPECT_EQ(model.corners().at(HotCorner::tl), 6);  // shown at once
    clock.advance(1.4);
    finishBackground();
    EXPECT_THAT(fake.journal->take(), IsEmpty());
    EXPECT_FALSE(model.applying());

    clock.advance(0.1);
    EXPECT_TRUE(model.applying());
    finishBackground();
    EXPECT_THAT(fake.journal->take(), ElementsAre("apply tl=6 br=6"));

    clock.advance(0.9);
    EXPECT_TRUE(model.applying());
    clock.advance(0.1);
    EXPECT_FALSE(model.applying());
    EXPECT_THAT(model.restorable(),
                ElementsAre(HotCorners::RestorableCorner{HotCorner::tl, 1}, HotCorners::RestorableCorner{HotCorner::br, 1}));
}

TEST_F(GlobalStartModelTest, NothingRefreshesWhileAnEditWaitsOrAWriteRuns) {
    GlobalStartModel model(fake.services());
    model.setCorner(HotCorner::tl, 5);
    setDock("wvous-br-corner", PlistNode(2));  // changed behind the model's back
    ASSERT_TRUE(SystemIdle::set(600));

    becomeActive();
    model.refresh();
    EXPECT_EQ(model.corners().at(HotCorner::br), 1);
    EXPECT_EQ(model.idle(), std::nullopt);

    clock.advance(1.5);
    becomeActive();
    EXPECT_EQ(model.corners().at(HotCorner::br), 1);
    finishBackground();
    clock.advance(1.0);  // the settle step reads the system again

    EXPECT_EQ(model.corners().at(HotCorner::br), 2);
    EXPECT_EQ(model.corners().at(HotCorner::tl), 5);
    EXPECT_EQ(model.idle(), 600);
    EXPECT_TRUE(model.idleRestorable());
}

TEST_F(GlobalStartModelTest, BecomingActiveRefreshesAQuietModel) {
    GlobalStartModel model(fake.services());
    setDock("wvous-tr-corner", PlistNode(5));
    force(HotCorners::domain, "wvous-bl-corner", PlistNode(6));
    becomeActive();
    EXPECT_EQ(model.corners().at(HotCorner::tr), 5);
    EXPECT_THAT(model.cornersManaged(), ElementsAre(HotCorner::bl));

    model.setCorner(HotCorner::bl, 1);  // forced: ignored
    clock.advance(3);
    finishBackground();
    EXPECT_THAT(fake.journal->take(), IsEmpty());
}

TEST_F(GlobalStartModelTest, RestoringTheCornersDropsTheWaitingEdit) {
    setDock("wvous-tl-corner", PlistNode(3));
    ASSERT_FALSE(HotCorners::apply({{HotCorner::tl, 5}}, false));
    GlobalStartModel model(fake.services());
    model.setCorner(HotCorner::br, 6);

    model.restoreCorners();
    EXPECT_TRUE(model.applying());
    finishBackground();
    clock.advance(5);

    EXPECT_THAT(fake.journal->take(), ElementsAre("restore"));
    EXPECT_FALSE(model.applying());
    EXPECT_EQ(model.corners().at(HotCorner::tl), 3);
    EXPECT_EQ(model.corners().at(HotCorner::br), 1);
    EXPECT_THAT(model.restorable(), IsEmpty());
}

TEST_F(GlobalStartModelTest, IdleChangesAreWrittenAtOnceAndLoggedThroughTheHelperLog) {
    platform::LogCapture log;
    GlobalStartModel model(fake.services());
    EXPECT_FALSE(model.idleRestorable());

    model.setIdle(300);
    EXPECT_EQ(model.idle(), 300);
    EXPECT_TRUE(model.idleRestorable());

    model.restoreIdle();
    EXPECT_EQ(model.idle(), std::nullopt);
    EXPECT_FALSE(model.idleRestorable());
    EXPECT_THAT(log.messages(), ElementsAre("helper global: idleTime -> 300 synced=true",
                                            "helper global: idleTime -> (removed) synced=true"));
}

TEST_F(GlobalStartModelTest, DisplaySleepStaysEmptyUntilTheBackgroundReadReturns) {
    fake.sleepGate = std::make_shared<Gate>();
    GlobalStartModel model(fake.services());
    int announced = 0;
    QObject::connect(&model, &GlobalStartModel::displaySleepChanged, [&] { ++announced; });
    QCoreApplication::processEvents();
    EXPECT_THAT(model.displaySleep(), IsEmpty());

    fake.sleepGate->open();
    finishBackground();
    EXPECT_THAT(model.displaySleep(), ElementsAre(10, 0));
    EXPECT_EQ(announced, 1);
}

TEST_F(GlobalStartModelTest, AModelDestroyedDuringAWriteLeavesTheWriteToFinishAlone) {
    fake.writeGate = std::make_shared<Gate>();
    fake.sleepGate = std::make_shared<Gate>();
    auto model = std::make_unique<GlobalStartModel>(fake.services());
    model->setCorner(HotCorner::tr, 5);
    clock.advance(1.5);
    model.reset();

    fake.writeGate->open();
    fake.sleepGate->open();
    finishBackground();
    clock.advance(2);

    EXPECT_THAT(fake.journal->take(), ElementsAre("apply tr=5"));
    EXPECT_EQ(HotCorners::current(HotCorner::tr), 5);
    EXPECT_EQ(clock.pendingCount(), 0u);
}

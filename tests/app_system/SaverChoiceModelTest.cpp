#include "app/system/SaverChoiceModel.h"

#include "app/system/InstallerSelectionRuntime.h"
#include "app/system/LaunchPrompt.h"
#include "platform/core/Log.h"
#include "platform/gui/AppState.h"
#include "tests/app_system/SaverChoiceFixture.h"
#include "tests/app_system/SelectionPrinting.h"

#include <condition_variable>
#include <mutex>

using Installer::Selection;

namespace {

class SaverChoiceModelTest : public choicetests::SaverChoiceFixture {
protected:
    // Counts the model's notices.
    struct Notices {
        int selection = 0, working = 0, failed = 0, showGuide = 0;
    };
    Notices& watch(SaverChoiceModel& model) {
        QObject::connect(&model, &SaverChoiceModel::selectionChanged, &model, [this] { ++notices.selection; });
        QObject::connect(&model, &SaverChoiceModel::workingChanged, &model, [this] { ++notices.working; });
        QObject::connect(&model, &SaverChoiceModel::failedChanged, &model, [this] { ++notices.failed; });
        QObject::connect(&model, &SaverChoiceModel::showGuideChanged, &model, [this] { ++notices.showGuide; });
        return notices;
    }
    static void becomeActive() { emit platform::AppState::shared().becameActive(); }

    Notices notices;
};

}  // namespace

TEST_F(SaverChoiceModelTest, TheGuideStartsShownWhenTheVariableIsPresentWhateverItsValue) {
    struct Case {
        std::optional<std::string> value;
        bool shown;
    };
    for (const Case& c : {Case{std::nullopt, false}, Case{"", true}, Case{"0", true}}) {
        platform::Env::ScopedOverride variable(SaverChoiceModel::showGuideVariable, c.value);
        const auto model = SaverChoiceModel::create();
        EXPECT_EQ(model->showGuide(), c.shown) << c.value.value_or("(unset)");
        EXPECT_EQ(model->selection(), Selection::appleDefault());
        EXPECT_FALSE(model->working());
        EXPECT_FALSE(model->failed());
    }
}

// While the store reads ours, each refresh clears failed and so sends one failed notice.
TEST_F(SaverChoiceModelTest, StartedModelsRefreshEveryInterval_OnActivation_AndStopEndsBoth) {
    chooseOurs();
    const auto model = SaverChoiceModel::create();
    const Notices& refreshes = watch(*model);
    model->stop();  // never started: nothing changes
    clock.advance(10);
    EXPECT_EQ(refreshes.failed, 0);

    model->start();
    EXPECT_EQ(refreshes.failed, 1);  // at once
    clock.advance(1.4);
    EXPECT_EQ(refreshes.failed, 1);
    clock.advance(0.1);
    EXPECT_EQ(refreshes.failed, 2);

    clock.advance(1.0);
    model->start();  // refreshes again and replaces the timer: the next tick is 1.5 s from now
    EXPECT_EQ(refreshes.failed, 3);
    clock.advance(1.4);
    EXPECT_EQ(refreshes.failed, 3);
    becomeActive();  // one handler, however often started
    EXPECT_EQ(refreshes.failed, 4);
    clock.advance(0.1);
    EXPECT_EQ(refreshes.failed, 5);

    model->stop();
    clock.advance(30);
    becomeActive();
    EXPECT_EQ(refreshes.failed, 5);
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(SaverChoiceModelTest, ADestroyedStartedModelIsNeverRefreshedAgain) {
    std::weak_ptr<SaverChoiceModel> gone;
    {
        const auto model = SaverChoiceModel::create();
        model->start();
        gone = model;
    }
    EXPECT_TRUE(gone.expired()) << "the timer and the activation handler do not keep it alive";
    clock.advance(5);
    becomeActive();
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(SaverChoiceModelTest, SelectionIsPublishedOnlyWhenItReallyChanges) {
    chooseOther("Aurora");
    const auto model = SaverChoiceModel::create();
    watch(*model);
    model->refresh();
    chooseOther("Aurora");
    model->refresh();
    EXPECT_EQ(notices.selection, 0);
    EXPECT_EQ(model->selection(), Selection::other("Aurora"));

    chooseOther("Borealis");
    model->refresh();
    EXPECT_EQ(notices.selection, 1);
    EXPECT_EQ(model->selection(), Selection::other("Borealis"));

    platform::Files::removeAll(Installer::wallpaperStore());
    model->refresh();
    EXPECT_EQ(notices.selection, 2);
    EXPECT_EQ(model->selection(), Selection::unknown());
    EXPECT_EQ(notices.failed + notices.showGuide, 0) << "only reading ours clears failed and the guide";
}

TEST_F(SaverChoiceModelTest, ASuccessfulSwitchWorksInTheBackgroundThenReadsOursAndHidesTheGuide) {
    const auto model = SaverChoiceModel::create();
    model->setShowGuide(true);
    watch(*model);

    model->use(false);
    EXPECT_TRUE(model->working());
    EXPECT_FALSE(model->failed());
    finishSwitches();

    EXPECT_FALSE(model->working());
    EXPECT_FALSE(model->failed());
    EXPECT_FALSE(model->showGuide());
    EXPECT_EQ(model->selection(), Selection::ours());
    EXPECT_EQ(notices.working, 2);
    EXPECT_EQ(notices.selection, 1);
}

TEST_F(SaverChoiceModelTest, AFailedSwitchShowsTheGuideUntilARefreshFindsOurs) {
    chooseOther("Aurora");  // the only slot names another existing saver
    const auto model = SaverChoiceModel::create();
    model->start();

    model->use(false);
    finishSwitches();
    EXPECT_FALSE(model->working());
    EXPECT_TRUE(model->failed());
    EXPECT_TRUE(model->showGuide());
    EXPECT_EQ(model->selection(), Selection::other("Aurora"));

    clock.advance(3);  // refreshes that still read the other saver keep both
    EXPECT_TRUE(model->failed());
    EXPECT_TRUE(model->showGuide());

    chooseOurs();  // the user picks it in the system's settings and comes back
    becomeActive();
    EXPECT_FALSE(model->failed());
    EXPECT_FALSE(model->showGuide());
    EXPECT_EQ(model->selection(), Selection::ours());
    model->stop();
}

TEST_F(SaverChoiceModelTest, ARunningSwitchKeepsItsModelUntilTheResultIsApplied) {
    auto model = SaverChoiceModel::create();
    const std::weak_ptr<SaverChoiceModel> watched = model;
    model->use(false);
    model.reset();  // the owner goes away
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_FALSE(watched.expired());
    clock.runDue();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(Installer::currentSelection(), Selection::ours());
}

TEST_F(SaverChoiceModelTest, ChooseThisConfirmsBeforeReplacingAndNeverAsksWhenOurs) {
    LaunchPrompt::setConfirmOnUse(true);
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::optional<platform::AlertResponse> answer;  // nothing: no confirmation expected
        Selection after;
    };
    const std::vector<Case> cases = {
        {"ours", [&] { chooseOurs(); }, std::nullopt, Selection::ours()},
        {"declined", [&] { chooseOther("Aurora"); }, platform::AlertResponse{1, false}, Selection::other("Aurora")},
        {"accepted", [&] { chooseOther("Aurora"); }, platform::AlertResponse{0, false}, Selection::ours()},
        {"the default, accepted", [&] { chooseDefault(); }, platform::AlertResponse{0, false}, Selection::ours()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        const auto model = SaverChoiceModel::create();
        const std::size_t alertsBefore = dialogs.alertsShown().size();
        if (c.answer) dialogs.queueAlertAnswer(*c.answer);
        model->chooseThis();
        EXPECT_EQ(dialogs.alertsShown().size() - alertsBefore, c.answer ? 1u : 0u);
        EXPECT_EQ(model->working(), c.answer && c.answer->buttonIndex == 0);
        finishSwitches();
        EXPECT_EQ(model->selection(), c.after);
        EXPECT_FALSE(model->failed());
    }
    ASSERT_GE(dialogs.alertsShown().size(), 2u);
    EXPECT_EQ(dialogs.alertsShown()[0].messageText, "Aurora is your current screen saver.");
    EXPECT_EQ(dialogs.alertsShown()[2].messageText, "Lumora isn\u2019t your current screen saver.");

    // With the confirmation turned off the switch starts at once.
    LaunchPrompt::setConfirmOnUse(false);
    chooseOther("Aurora");
    const auto model = SaverChoiceModel::create();
    const std::size_t alertsBefore = dialogs.alertsShown().size();
    model->chooseThis();
    finishSwitches();
    EXPECT_EQ(dialogs.alertsShown().size(), alertsBefore);
    EXPECT_EQ(model->selection(), Selection::ours());
    EXPECT_EQ(dialogs.unansweredCount(), 0u);
}

TEST_F(SaverChoiceModelTest, OpenSettingsShowsTheGuideAndAsksForTheScreenSaverPane) {
    platform::LogCapture log;
    const auto model = SaverChoiceModel::create();
    model->openSettings();
    EXPECT_TRUE(model->showGuide());
    EXPECT_TRUE(log.contains("open x-apple.systempreferences:com.apple.Wallpaper-Settings.extension -> no System "
                             "Settings pane here"));
}

// Outside test mode, where the selection quits the system's settings first: two models switching
// at once take turns, so the store is never rewritten by both at the same time.
TEST(SaverChoiceModelSwitches, TwoModelsSwitchingAtOnceTakeTurns) {
    testsupport::ScratchEnvironment scratch;
    platform::Env::ScopedOverride noTestHome("LUMORA_TEST_HOME", std::nullopt);
    Installer::rereadTestHome();
    platform::Files::createFolders(Installer::installedURL());
    testsupport::writeFile(Installer::wallpaperStore(),
                           testsupport::plist::binary(testsupport::plist::dict(
                               {{"Idle", testsupport::plist::dict({{"Content", testsupport::plist::dict({{"Choices",
                                   platform::PlistArray{testsupport::plist::dict({{"Provider", "default"}})}}})}})}})));

    // Each selection waits a moment inside, long enough for a second one to come in if it could.
    std::mutex mutex;
    std::condition_variable changed;
    int inside = 0, mostInside = 0, entered = 0;
    Installer::SelectionRuntime::ScopedOverride runtime({
        .restartWallpaperAgent = [] {},
        .wait = [](double) {},
        .quitSystemSettings =
            [&] {
                std::unique_lock lock(mutex);
                ++entered;
                mostInside = std::max(mostInside, ++inside);
                changed.notify_all();
                changed.wait_for(lock, std::chrono::milliseconds(300), [&] { return inside > 1; });
                --inside;
                return false;
            },
    });
    platform::FakeClock clock;
    const auto first = SaverChoiceModel::create();
    const auto second = SaverChoiceModel::create();
    first->use(false);
    second->use(false);
    QThreadPool::globalInstance()->waitForDone();
    clock.runDue();

    EXPECT_EQ(entered, 2);
    EXPECT_EQ(mostInside, 1);
    for (const auto& model : {first, second}) {
        EXPECT_FALSE(model->working());
        EXPECT_FALSE(model->failed());
        EXPECT_EQ(model->selection(), Selection::ours());
    }
    Installer::rereadTestHome();
}

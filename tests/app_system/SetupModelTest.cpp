#include "app/system/SetupModel.h"

#include "app/system/InstallerLoginItem.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSaverState.h"
#include "app/system/InstallerSettingsPanes.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/gui/CaptureAccess.h"
#include "platform/system/FileURL.h"
#include "tests/app_system/InstallerTestFixture.h"
#include "tests/support/WallpaperStoreFixture.h"
#include "tests/app_system/SelectionPrinting.h"

#include <QThreadPool>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using installertests::AppLayout;
using installertests::InstallerTest;
using Installer::Selection;
using testsupport::plist::binary;
using testsupport::plist::dict;

namespace {

// Every change notice of a model, in order, by property name ("will" for objectWillChange).
class ChangeJournal {
public:
    explicit ChangeJournal(SetupModel& model) {
        note(model, &SetupModel::objectWillChange, "will");
        note(model, &SetupModel::saverInstalledChanged, "saverInstalled");
        note(model, &SetupModel::saverMessageChanged, "saverMessage");
        note(model, &SetupModel::saverErrorChanged, "saverError");
        note(model, &SetupModel::screenRecordingChanged, "screenRecording");
        note(model, &SetupModel::openAtLoginChanged, "openAtLogin");
        note(model, &SetupModel::selectionChanged, "selection");
        note(model, &SetupModel::selectTriedChanged, "selectTried");
        note(model, &SetupModel::installingChanged, "installing");
    }
    std::vector<std::string> take() { return std::exchange(entries_, {}); }

private:
    void note(SetupModel& model, void (SetupModel::*signal)(), std::string name) {
        QObject::connect(&model, signal, &model, [this, name] { entries_.push_back(name); });
    }
    std::vector<std::string> entries_;
};

// Test mode, an app carrying build 12 of the saver, screen recording not granted, fake time.
class SetupModelTest : public InstallerTest {
protected:
    ~SetupModelTest() override { QThreadPool::globalInstance()->waitForDone(); }

    // The choice in the wallpaper store's one screen-saver slot.
    void choose(const platform::PlistNode& choice) const {
        const auto slot = dict({{"Content", dict({{"Choices", platform::PlistArray{choice}}})}});
        testsupport::writeFile(Installer::wallpaperStore(), binary(dict({{"Idle", slot}})));
    }
    void chooseDefault() const { choose(dict({{"Provider", "default"}})); }
    void chooseOther(const std::string& name) const {
        const std::string bundle = Installer::saversDir() + "/" + name + ".saver";
        platform::Files::createFolders(bundle);
        choose(testsupport::saverChoice(platform::FileURL::fromPath(bundle)));
    }
    void chooseOurs() const { choose(testsupport::saverChoice(platform::FileURL::fromPath(Installer::installedURL()))); }

    // The install and the background selection end, and their reports run on the main queue.
    void finishBackgroundWork() { installertests::finishPoolWork(clock); }
    // Only the install ends and reports; a selection it starts may still run.
    void finishInstall() {
        QThreadPool::globalInstance()->waitForDone();
        clock.runDue();
    }

    platform::FakeClock clock;
    platform::CaptureAccess::ScopedAnswer noCapture{false};
};

struct InstallCase {
    const char* what;
    AppLayout app;
    std::optional<std::string> installedBuild;
    std::string message;
    std::optional<std::string> error;
    bool installed;
};

TEST_F(SetupModelTest, InstallGivesTheMessageOrErrorOfEverySaverState) {
    const std::string damaged =
        "The screen saver inside Lumora is damaged (its signature does not check out). Download Lumora again.";
    const InstallCase cases[] = {
        {"missing", {}, std::nullopt, "Installed in your Screen Savers folder.", std::nullopt, true},
        {"older", {}, "3", "Installed in your Screen Savers folder.", std::nullopt, true},
        {"current", {}, "12", "Installed and up to date.", std::nullopt, true},
        {"newer", {}, "20", "A newer copy is already installed.", std::nullopt, true},
        {"no bundle, one installed", {.carriesSaver = false}, "12", "Installed.", std::nullopt, true},
        {"no bundle, none installed", {.carriesSaver = false}, std::nullopt, "",
         "This copy of Lumora has no screen saver inside it.", false},
        {"damaged bundle", {}, std::nullopt, "", damaged, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Files::removeAll(Installer::saversDir());
        useApp(c.app);
        if (std::string(c.what) == "damaged bundle")
            testsupport::writeFile(bundledSaver() + "/Contents/Resources/note.txt", "changed after sealing\n");
        if (c.installedBuild) installSaverByHand(*c.installedBuild);
        chooseOther("Aurora");  // nothing selected in the background

        auto model = SetupModel::create();
        model->install();
        finishBackgroundWork();
        EXPECT_EQ(model->saverMessage(), c.message);
        EXPECT_EQ(model->saverError(), c.error);
        EXPECT_EQ(model->saverInstalled(), c.installed);
        if (c.installedBuild == "20") {
            EXPECT_EQ(Installer::buildNumber(Installer::installedURL()), 20);
        }
    }
}

TEST_F(SetupModelTest, TheDefaultChoiceIsReplacedOnceInTheBackgroundAndRefreshedOnTheMainQueue) {
    useApp();
    installSaverByHand("12");
    chooseDefault();
    auto model = SetupModel::create();
    EXPECT_EQ(model->selection(), Selection::appleDefault());

    model->install();
    finishInstall();
    EXPECT_EQ(model->saverMessage(), "Installed and up to date.");
    EXPECT_TRUE(model->selectTried());

    // The work holds the model until its refresh has run.
    std::weak_ptr<SetupModel> held = model;
    model.reset();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(Installer::currentSelection(), Selection::ours());
    auto stillThere = held.lock();
    ASSERT_NE(stillThere, nullptr);
    EXPECT_EQ(stillThere->selection(), Selection::appleDefault());  // not yet refreshed
    stillThere.reset();
    clock.runDue();
    EXPECT_TRUE(held.expired());
}

TEST_F(SetupModelTest, StaleAndUnreadableChoicesAreReplacedLikeTheDefault) {
    useApp();
    installSaverByHand("12");
    for (const bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "unreadable store" : "stale entry");
        if (unreadable) testsupport::writeFile(Installer::wallpaperStore(), "not a property list");
        else choose(testsupport::saverChoice("file:///Library/Screen%20Savers/Norva%20Savers.saver"));
        auto model = SetupModel::create();
        model->install();
        finishBackgroundWork();
        EXPECT_TRUE(model->selectTried());
        EXPECT_EQ(model->selection(), unreadable ? Selection::unknown() : Selection::ours());
    }
}

TEST_F(SetupModelTest, AnotherSaverIsNeverReplacedAndTheDecisionIsNotTakenAgain) {
    useApp();
    installSaverByHand("12");
    chooseOther("Aurora");
    auto model = SetupModel::create();
    model->install();
    finishBackgroundWork();
    EXPECT_TRUE(model->selectTried());
    EXPECT_EQ(Installer::currentSelection(), Selection::other("Aurora"));

    chooseDefault();  // the user switched back to the default meanwhile
    model->install();  // "Try Again"
    finishBackgroundWork();
    EXPECT_EQ(Installer::currentSelection(), Selection::appleDefault());
    EXPECT_EQ(model->selection(), Selection::appleDefault());
}

TEST_F(SetupModelTest, OursAlreadyOrAFailedInstallLeaveTheDecisionOpen) {
    useApp();
    installSaverByHand("12");
    chooseOurs();
    auto model = SetupModel::create();
    model->install();
    finishInstall();
    EXPECT_FALSE(model->selectTried());
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);

    // A failed install: the error, no message yet, nothing decided; a good retry decides.
    platform::Files::removeAll(Installer::saversDir());
    chooseDefault();
    useApp();
    testsupport::writeFile(bundledSaver() + "/Contents/Resources/note.txt", "changed after sealing\n");
    auto failing = SetupModel::create();
    failing->install();
    finishBackgroundWork();
    EXPECT_TRUE(failing->saverError().has_value());
    EXPECT_EQ(failing->saverMessage(), "");
    EXPECT_FALSE(failing->selectTried());

    useApp();
    failing->install();
    finishInstall();
    EXPECT_EQ(failing->saverError(), std::nullopt);
    EXPECT_EQ(failing->saverMessage(), "Installed in your Screen Savers folder.");
    EXPECT_TRUE(failing->selectTried());
    finishBackgroundWork();
    EXPECT_EQ(failing->selection(), Selection::ours());
}

TEST_F(SetupModelTest, AFailedRetryKeepsTheEarlierMessage) {
    useApp();
    chooseOther("Aurora");
    auto model = SetupModel::create();
    model->install();
    finishBackgroundWork();
    ASSERT_EQ(model->saverMessage(), "Installed in your Screen Savers folder.");

    platform::Files::removeAll(Installer::saversDir());
    testsupport::writeFile(bundledSaver() + "/Contents/Resources/note.txt", "changed after sealing\n");
    model->install();
    finishBackgroundWork();
    EXPECT_EQ(model->saverMessage(), "Installed in your Screen Savers folder.");
    EXPECT_TRUE(model->saverError().has_value());
    EXPECT_FALSE(model->saverInstalled());
}

TEST_F(SetupModelTest, OneRefreshTimerHoweverOftenStartedAndNoneAfterStop) {
    useApp();
    installSaverByHand("12");
    chooseOurs();
    auto model = SetupModel::create();
    ChangeJournal journal(*model);
    const auto refreshesDuring = [&](double seconds) {
        journal.take();
        clock.advance(seconds);
        const auto entries = journal.take();
        return std::count(entries.begin(), entries.end(), "selection");
    };

    model->start();
    finishBackgroundWork();
    clock.advance(1.0);
    model->start();
    finishBackgroundWork();
    EXPECT_TRUE(model->isRefreshing());
    EXPECT_EQ(refreshesDuring(1.9), 0);  // the second start restarted the interval
    EXPECT_EQ(refreshesDuring(0.1), 1);
    EXPECT_EQ(refreshesDuring(6.0), 3);

    model->stop();
    EXPECT_FALSE(model->isRefreshing());
    EXPECT_EQ(refreshesDuring(20.0), 0);
}

TEST_F(SetupModelTest, EveryAssignmentIsAnnouncedAlsoOfAnEqualValue) {
    useApp();
    installSaverByHand("12");
    chooseOurs();
    auto model = SetupModel::create();
    ChangeJournal journal(*model);

    model->refresh();
    model->refresh();
    const std::vector<std::string> oneRefresh = {"will", "screenRecording", "will", "selection", "will", "saverInstalled"};
    std::vector<std::string> twoRefreshes = oneRefresh;
    twoRefreshes.insert(twoRefreshes.end(), oneRefresh.begin(), oneRefresh.end());
    EXPECT_EQ(journal.take(), twoRefreshes);

    model->install();
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"will", "saverError", "will", "installing"}));
    finishBackgroundWork();
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"will", "saverMessage", "will", "installing", "will",
                                                        "screenRecording", "will", "selection", "will",
                                                        "saverInstalled"}));
    model->setLogin(model->openAtLogin());
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"will", "openAtLogin"}));
}

TEST_F(SetupModelTest, OpenAtLoginIsTheValueSetThroughTheModel) {
    useApp();
    Installer::setOpensAtLogin(true);
    auto model = SetupModel::create();
    EXPECT_TRUE(model->openAtLogin());

    model->setLogin(false);
    EXPECT_FALSE(Installer::opensAtLogin());
    EXPECT_FALSE(model->openAtLogin());

    Installer::setOpensAtLogin(true);  // changed on the General page
    model->refresh();
    EXPECT_FALSE(model->openAtLogin());
}

TEST_F(SetupModelTest, AllowingScreenRecordingOpensItsSettingsOnlyWhenRefused) {
    useApp();
    const auto paneOpenings = [&] {
        const auto messages = log.messages();
        return std::count_if(messages.begin(), messages.end(), [](const std::string& message) {
            return message.find("Privacy_ScreenCapture") != std::string::npos;
        });
    };
    auto model = SetupModel::create();
    EXPECT_FALSE(model->screenRecording());

    model->allowScreenRecording();
    EXPECT_EQ(paneOpenings(), 1);
    EXPECT_FALSE(model->screenRecording());

    platform::CaptureAccess::ScopedAnswer granted(true);
    model->allowScreenRecording();
    EXPECT_EQ(paneOpenings(), 1);
    EXPECT_TRUE(model->screenRecording());
}

}  // namespace

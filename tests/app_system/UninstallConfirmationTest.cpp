#include "app/system/UninstallConfirmation.h"

#include "app/system/InstallerPaths.h"
#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/system/ScriptedDialogs.h"
#include "tests/app_system/InstallerTestFixture.h"

#include <optional>
#include <string>
#include <vector>

using installertests::InstallerTest;
using platform::AlertRequest;
using platform::AlertResponse;

namespace {

const AlertResponse kCancel{1, false, {true, true}};

AlertResponse uninstall(bool deleteData, bool moveToTrash) { return {0, false, {deleteData, moveToTrash}}; }

// An installed saver, shared data and an app bundle with its executable; the Trash and the
// process's end are the test's own.
class UninstallConfirmationTest : public InstallerTest {
protected:
    UninstallConfirmationTest() {
        useApp({.executable = "Lumora"});
        installSaverByHand("12");
        testsupport::writeFile(Installer::sharedData() + "/settings.json", "{}");
    }

    // Where the main bundle is, for the rest of the test.
    void runFrom(const std::string& path) {
        mainBundle.reset();
        mainBundle = std::make_unique<platform::MainBundle::ScopedOverride>(path);
    }
    bool inTrash(const std::string& name) const {
        return platform::Files::exists(scratch.home() + "/.local/share/Trash/files/" + name);
    }

    platform::ScriptedDialogs dialogs;
    platform::Dialogs::ScopedOverride dialogsInUse{dialogs};
    platform::FakeClock clock;
    std::vector<int> exits;
    UninstallConfirmation::ScopedProcessEnd processEnd{[this](int status) { exits.push_back(status); }};
};

TEST_F(UninstallConfirmationTest, CancelChangesNothingAndKeepsRunning) {
    dialogs.queueAlertAnswer(kCancel);
    confirmUninstall();
    clock.runDue();

    ASSERT_EQ(dialogs.alertsShown().size(), 1u);
    const AlertRequest& asked = dialogs.alertsShown()[0];
    EXPECT_EQ(asked.messageText, "Uninstall Lumora?");
    EXPECT_EQ(asked.informativeText,
              "This removes the Lumora screen saver from your Screen Savers folder and stops Lumora opening at login.");
    EXPECT_EQ(asked.buttons, (std::vector<std::string>{"Uninstall", "Cancel"}));
    EXPECT_TRUE(asked.firstButtonDestructive);
    EXPECT_EQ(asked.checkboxes,
              (std::vector<platform::AlertCheckbox>{
                  {"Also delete my settings and desktop pictures (/Users/Shared/NorvaSavers)", true},
                  {"Move Lumora.app to the Trash", true}}));
    EXPECT_TRUE(platform::Files::exists(Installer::installedURL()));
    EXPECT_TRUE(platform::Files::exists(Installer::sharedData() + "/settings.json"));
    EXPECT_TRUE(platform::Files::exists(appPath));
    EXPECT_TRUE(exits.empty());
}

struct Case {
    const char* what;
    bool testMode;
    AlertResponse answer;
    bool dataDeleted;
    bool trashed;
};

TEST_F(UninstallConfirmationTest, TheBoxesDecideTheDataAndTheTrashAndTheProcessEndsWithZero) {
    const Case cases[] = {
        {"test mode", true, uninstall(true, true), true, false},  // first: the others leave test mode
        {"both boxes on", false, uninstall(true, true), true, true},
        {"data box off", false, uninstall(false, true), false, true},
        {"trash box off", false, uninstall(true, false), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.testMode && Installer::testing()) leaveTestMode();
        useApp({.executable = "Lumora"});
        installSaverByHand("12");
        testsupport::writeFile(Installer::sharedData() + "/settings.json", "{}");
        const std::size_t alertsBefore = dialogs.alertsShown().size();
        exits.clear();

        dialogs.queueAlertAnswer(c.answer);
        confirmUninstall();
        if (c.trashed) {
            EXPECT_TRUE(exits.empty());  // not before the move has finished
        }
        clock.runDue();

        EXPECT_EQ(exits, std::vector<int>{0});
        EXPECT_FALSE(platform::Files::exists(Installer::installedURL()));
        EXPECT_EQ(platform::Files::exists(Installer::sharedData()), !c.dataDeleted);
        EXPECT_EQ(platform::Files::exists(appPath), !c.trashed);
        EXPECT_EQ(inTrash("Lumora.app"), c.trashed);
        const auto& shown = dialogs.alertsShown();
        ASSERT_EQ(shown.size() - alertsBefore, c.trashed ? 1u : 2u);
        if (!c.trashed) {
            EXPECT_EQ(shown.back().messageText, "Lumora is uninstalled");
            EXPECT_EQ(shown.back().informativeText,
                      "You can drag Lumora.app to the Trash. If you want it back, open it again and Setup reinstalls "
                      "the screen saver.");
            EXPECT_TRUE(shown.back().buttons.empty());
        }
        platform::Files::removeAll(scratch.home() + "/.local/share/Trash");
    }
}

TEST_F(UninstallConfirmationTest, OnlyARealAppBundleIsEverTrashed) {
    leaveTestMode();
    const std::string buildTree = scratch.root() + "/build/bin";
    testsupport::writeFile(buildTree + "/Lumora", "an executable outside a bundle");
    const std::string emptyApp = scratch.root() + "/Empty.app";
    testsupport::writeFile(emptyApp + "/Contents/Info.plist", installertests::infoPlist("x", "1", "Lumora"));
    for (const std::string& place : {buildTree, emptyApp}) {
        SCOPED_TRACE(place);
        runFrom(place);
        exits.clear();
        dialogs.queueAlertAnswer(uninstall(false, true));
        confirmUninstall();
        clock.runDue();
        EXPECT_EQ(exits, std::vector<int>{0});
        EXPECT_TRUE(platform::Files::exists(place));
        EXPECT_EQ(dialogs.alertsShown().back().messageText, "Lumora is uninstalled");
        EXPECT_TRUE(log.contains("uninstall: " + place + " is not an app bundle; it stays where it is"));
    }
    EXPECT_FALSE(platform::Files::exists(scratch.root() + "/data/Trash/files"));
}

}  // namespace

// The delegate's first window, prompts, quit rules, URLs, later launches, menu-bar sync and the
// main menu in its windows.
#include "tests/app_program/AppDelegateFixture.h"

#include "app/foundation/SettingsModel.h"
#include "app/shell/menus/MenuBarController.h"
#include "app/shell/program/SecondLaunch.h"
#include "app/shell/windows/AboutWindowController.h"
#include "app/shell/windows/HelpBook.h"
#include "platform/core/AppExit.h"
#include "platform/gui/AppState.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using platform::Termination::Reply;
using platform::Termination::Request;
using programtests::AppDelegateTest;

namespace {

QMenuBar* menuBarOf(QWidget* window) {
    return window && window->layout() ? qobject_cast<QMenuBar*>(window->layout()->menuBar()) : nullptr;
}

QAction* itemTitled(const QMenuBar& bar, const QString& title) {
    for (QAction* top : bar.actions()) {
        if (!top->menu()) continue;
        for (QAction* item : top->menu()->actions())
            if (item->text() == title) return item;
    }
    return nullptr;
}

TEST_F(AppDelegateTest, TheFirstWindowFollowsTheLaunchAndOnlyTheSettingsWindowBringsTheLaunchPrompt) {
    struct Case {
        QStringList arguments;
        bool needsSetup;
        bool settingsShown;
        std::vector<std::string> journal;  // 0.7 s after the launch
    };
    const std::vector<Case> cases{
        {{"Lumora"}, false, true, {"prompt launch"}},
        {{"Lumora"}, true, false, {"setup"}},
        {{"Lumora", "--background"}, false, false, {}},
        {{"Lumora", "--background"}, true, false, {}},
        // The URL handler opens the window; no launch prompt.
        {{"Lumora", "norvasavers://settings?show=general"}, false, true, {}},
        {{"Lumora", "norvasavers://settings?show=general"}, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString() + (c.needsSetup ? " (setup needed)" : ""));
        journal.clear();
        setupVisible = false;
        AppDelegate& app = launch(c.arguments, c.needsSetup);
        EXPECT_EQ(app.settings().isVisible(), c.settingsShown);
        clock.advance(AppDelegate::kLaunchPromptDelaySeconds - 0.01);
        EXPECT_THAT(journal, ::testing::Each(::testing::Ne("prompt launch")));
        clock.advance(0.01);
        EXPECT_EQ(journal, c.journal);
    }
    EXPECT_EQ(delegate->model().selection(), std::optional<std::string>("general"));
}

TEST_F(AppDelegateTest, FinishingSetupReloadsAndOpensTheSettingsWindow) {
    AppDelegate& app = launch({"Lumora"}, true);
    ASSERT_TRUE(setupDone);
    EXPECT_FALSE(app.settings().isVisible());
    setupDone();
    EXPECT_TRUE(app.settings().isVisible());
}

TEST_F(AppDelegateTest, QuitRulesCloseAVisibleSettingsWindowOnlyForAnOrdinaryRequest) {
    struct Case {
        Request request;
        bool settingsVisible;
        Reply reply;
        bool settingsVisibleAfter;
    };
    const std::vector<Case> cases{
        {Request::ordinary, true, Reply::cancel, false},
        {Request::ordinary, false, Reply::now, false},
        {Request::completely, true, Reply::now, true},
        {Request::system, true, Reply::now, true},
        {Request::system, false, Reply::now, false},
    };
    AppDelegate& app = launch({"Lumora", "--background"});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.request));
        if (c.settingsVisible) app.settings().show();
        else app.settings().close();
        EXPECT_EQ(app.shouldTerminate(c.request), c.reply);
        EXPECT_EQ(app.settings().isVisible(), c.settingsVisibleAfter);
    }
    // Only the About window open: an ordinary request quits.
    app.showAbout();
    EXPECT_EQ(app.shouldTerminate(Request::ordinary), Reply::now);
}

TEST_F(AppDelegateTest, CtrlQClosesTheSettingsWindowThenQuitsAndQuitCompletelyQuitsAtOnce) {
    platform::AppExit::resetForTesting();
    AppDelegate& app = launch();
    QMenuBar* bar = menuBarOf(app.settings().window());
    ASSERT_NE(bar, nullptr);
    QAction* closeWindow = itemTitled(*bar, "Close Lumora Window");
    ASSERT_NE(closeWindow, nullptr);

    closeWindow->trigger();
    EXPECT_FALSE(app.settings().isVisible());
    EXPECT_FALSE(platform::AppExit::requested());

    app.showSettings();
    itemTitled(*bar, "Quit Lumora Completely")->trigger();
    EXPECT_TRUE(app.settings().isVisible());
    EXPECT_TRUE(platform::AppExit::requested());
    // Later requests quit at once too.
    EXPECT_EQ(app.shouldTerminate(Request::ordinary), Reply::now);
    QCoreApplication::processEvents();  // the queued exit, while no event loop runs
    platform::AppExit::resetForTesting();
}

TEST_F(AppDelegateTest, ReopenShowsSettingsAndPromptsUnlessSetupIsVisibleWhenTheDelayEnds) {
    for (const bool setupShowsMeanwhile : {false, true}) {
        SCOPED_TRACE(setupShowsMeanwhile);
        journal.clear();
        setupVisible = false;
        AppDelegate& app = launch({"Lumora", "--background"});
        SecondLaunch::deliver(SecondLaunch::kReopen, app);
        EXPECT_TRUE(app.settings().isVisible());
        setupVisible = setupShowsMeanwhile;
        clock.advance(AppDelegate::kLaunchPromptDelaySeconds);
        EXPECT_EQ(journal, setupShowsMeanwhile ? std::vector<std::string>{}
                                               : std::vector<std::string>{"prompt reopen"});
    }
}

TEST_F(AppDelegateTest, BecomingActivePromptsOnlyWhenStillActiveAndNoSetupWindowShows) {
    struct Case {
        const char* name;
        bool resignsMeanwhile;
        bool setupVisible;
        std::vector<std::string> journal;
    };
    const std::vector<Case> cases{
        {"stays active", false, false, {"prompt active"}},
        {"loses activation within 0.7 s", true, false, {}},
        {"setup window visible", false, true, {}},
    };
    launch({"Lumora", "--background"});
    auto& state = platform::AppState::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        setupVisible = c.setupVisible;
        state.setActiveForTesting(true);
        clock.advance(0.5);
        if (c.resignsMeanwhile) state.setActiveForTesting(false);
        clock.advance(0.2);
        EXPECT_EQ(journal, c.journal);
        state.setActiveForTesting(false);
    }
}

TEST_F(AppDelegateTest, UrlsReachTheDelegatesActionsAndOddMessagesAreDropped) {
    AppDelegate& app = launch({"Lumora", "--background"});
    SecondLaunch::deliver("norvasavers://diagnostics", app);
    SecondLaunch::deliver("norvasavers://setup", app);
    SecondLaunch::deliver("open /etc/passwd", app);
    EXPECT_THAT(journal, ElementsAre("diagnostics", "setup"));
    EXPECT_FALSE(app.settings().isVisible());

    app.openURLs({"norvasavers://set?genericDesktop=1", "norvasavers://settings?show=general"});
    EXPECT_TRUE(app.settings().isVisible());
    EXPECT_EQ(app.model().selection(), std::optional<std::string>("general"));
    EXPECT_TRUE(app.model().boolValue("genericDesktop"));
}

TEST_F(AppDelegateTest, ModelChangesResyncTheMenuBarItem) {
    AppDelegate& app = launch({"Lumora", "--background"});
    ASSERT_TRUE(app.model().showsMenuBarIcon());
    EXPECT_TRUE(app.menuBar().hasStatusItem());
    app.model().setShowsMenuBarIcon(false);
    EXPECT_FALSE(app.menuBar().hasStatusItem());
    app.model().setShowsMenuBarIcon(true);
    EXPECT_TRUE(app.menuBar().hasStatusItem());
    EXPECT_NE(app.dockMenu(), nullptr);
}

TEST_F(AppDelegateTest, TheAppsWindowsCarryTheMainMenuOnce) {
    AppDelegate& app = launch();
    app.showAbout();
    app.showSetup();
    itemTitled(*menuBarOf(app.settings().window()), "Lumora Help")->trigger();
    ASSERT_NE(HelpBook::window(), nullptr);
    for (QWidget* window : {app.settings().window(), app.about().window(), setupWindow.get(), HelpBook::window()}) {
        QMenuBar* bar = menuBarOf(window);
        ASSERT_NE(bar, nullptr) << window->windowTitle().toStdString();
        EXPECT_THAT(programtests::menuLines(*bar),
                    ElementsAre("Lumora: About Lumora", "Lumora: -", "Lumora: Settings… Ctrl+,", "Lumora: -",
                                "Lumora: Hide Lumora Ctrl+H", "Lumora: -", "Lumora: Close Lumora Window Ctrl+Q",
                                "Lumora: Quit Lumora Completely", "File: Close Ctrl+W", "Edit: Undo Ctrl+Z",
                                "Edit: -", "Edit: Cut Ctrl+X", "Edit: Copy Ctrl+C", "Edit: Paste Ctrl+V",
                                "Edit: Select All Ctrl+A", "Help: Lumora Help Ctrl+?"));
        EXPECT_EQ(window->findChildren<QMenuBar*>().size(), 1);
    }
    HelpBook::resetForTesting();
    // Shown again: still one menu bar.
    app.settings().close();
    app.showSettings();
    EXPECT_EQ(app.settings().window()->findChildren<QMenuBar*>().size(), 1);

    // A window of its own (a preview's, a dialog's) gets none.
    QWidget other;
    other.setLayout(new QVBoxLayout);
    other.show();
    EXPECT_EQ(menuBarOf(&other), nullptr);

    const QString folder = QString::fromStdString(testsupport::buildDir() + "/test-pictures");
    QDir().mkpath(folder);
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    EXPECT_TRUE(app.settings().window()->grab().save(folder + "/program-settings-with-menu.png"));
}

TEST_F(AppDelegateTest, MenuItemsOpenTheirWindows) {
    AppDelegate& app = launch({"Lumora", "--background"});
    app.showAbout();
    QMenuBar* bar = menuBarOf(app.about().window());
    ASSERT_NE(bar, nullptr);
    itemTitled(*bar, QStringLiteral("Settings…"))->trigger();
    EXPECT_TRUE(app.settings().isVisible());
    app.about().window()->close();
    itemTitled(*menuBarOf(app.settings().window()), "About Lumora")->trigger();
    EXPECT_TRUE(app.about().window()->isVisible());
}

}  // namespace

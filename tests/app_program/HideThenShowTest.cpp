// "Hide Lumora" minimises the app's windows; the menu-bar item's "Settings…", chosen from the menu
// a left click opens, brings the settings window back mapped, not minimised and active. On X11 a
// stand-in window manager iconifies the hidden window for real (unmapped, WM_STATE Iconic).
#include "tests/app_program/AppDelegateFixture.h"

#include "app/settings/views/SettingsWindowController.h"
#include "app/shell/menus/MenuBarController.h"
#include "platform/gui/StatusItem.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/MinimisingWindowManager.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QWindow>

using programtests::AppDelegateTest;
using testsupport::MinimisingWindowManager;

namespace {

QAction* itemTitled(const QList<QAction*>& items, const QString& title) {
    for (QAction* item : items) {
        if (item->text() == title) return item;
        if (item->menu())
            if (QAction* inner = itemTitled(item->menu()->actions(), title)) return inner;
    }
    return nullptr;
}

TEST_F(AppDelegateTest, TheMenuBarItemsSettingsBringsBackTheWindowThatHideMinimised) {
    MinimisingWindowManager windowManager;
    AppDelegate& app = launch();
    QWidget* window = app.settings().window();
    ASSERT_TRUE(testsupport::waitUntil([&] { return window->windowHandle()->isExposed(); }));
    auto* mainMenu = qobject_cast<QMenuBar*>(window->layout()->menuBar());
    ASSERT_NE(mainMenu, nullptr);

    itemTitled(mainMenu->actions(), "Hide Lumora")->trigger();
    ASSERT_TRUE(window->isMinimized());
    if (windowManager.isRunning()) {
        ASSERT_TRUE(testsupport::waitUntil([&] { return !MinimisingWindowManager::isViewable(*window); }));
    }

    ASSERT_TRUE(app.menuBar().hasStatusItem());
    emit app.menuBar().statusItem()->findChild<QSystemTrayIcon*>()->activated(QSystemTrayIcon::Trigger);
    QMenu& trayMenu = *app.menuBar().statusMenu();
    ASSERT_TRUE(trayMenu.isVisible());
    itemTitled(trayMenu.actions(), QStringLiteral("Settings…"))->trigger();
    trayMenu.hide();

    EXPECT_TRUE(testsupport::waitUntil([&] {
        return !window->isMinimized() && MinimisingWindowManager::isViewable(*window) && window->isActiveWindow();
    })) << "minimised " << window->isMinimized() << ", viewable " << MinimisingWindowManager::isViewable(*window)
        << ", active " << window->isActiveWindow();
}

}  // namespace

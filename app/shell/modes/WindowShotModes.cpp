// The screenshot modes of the app's windows: help, settings, About and setup.
#include "app/shell/modes/ModeRunners.h"

#include "app/foundation/SettingsModel.h"
#include "app/settings/views/SettingsWindowController.h"
#include "app/shell/ShotExit.h"
#include "app/shell/menus/MainMenu.h"
#include "app/shell/menus/WindowMenuBars.h"
#include "app/shell/modes/ShotScroll.h"
#include "app/shell/windows/AboutWindowController.h"
#include "app/shell/windows/HelpBook.h"
#include "app/system/views/SetupWindowController.h"
#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Numbers.h"
#include "platform/gui/WindowShots.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace ModeRunners {

namespace {

constexpr double kScrollLeadSeconds = 1.0;
constexpr double kSetupShotSeconds = 3.0;
constexpr double kLayoutCheckSeconds = 0.1;
constexpr int kLayoutChecks = 100;

// Whether the window shows its layout's final state: the layout has placed the window's menu bar
// (one put in after the window was shown) above the content, and a window whose size its layout
// fixes has that size.
bool isLaidOut(const QWidget& window) {
    const QLayout* layout = window.layout();
    if (!layout) return false;
    if (layout->sizeConstraint() == QLayout::SetFixedSize && window.size() != layout->totalSizeHint())
        return false;
    const QWidget* bar = layout->menuBar();
    return !bar || (bar->isVisible() && bar->geometry().bottom() + 1 == layout->geometry().top());
}

// Photographs the window once it is laid out, looking again every kLayoutCheckSeconds; no picture
// when it still is not after `checksLeft` more looks. The picture ends the mode.
void captureWhenLaidOut(const QPointer<QWidget>& window, const std::string& pngPath, int checksLeft) {
    if (window && !isLaidOut(*window) && checksLeft > 0) {
        platform::MainQueue::after(kLayoutCheckSeconds, window, [window, pngPath, checksLeft] {
            captureWhenLaidOut(window, pngPath, checksLeft - 1);
        });
        return;
    }
    const bool laidOut = window && isLaidOut(*window);
    ShotExit::finish(laidOut && platform::WindowShots::capture(window->winId(), pngPath), pngPath);
}

// Photographs the window as soon as it is laid out; the picture ends the mode.
void photographWhenLaidOut(QWidget* window, const std::string& pngPath) {
    captureWhenLaidOut(window, pngPath, kLayoutChecks);
}

// The menu bar the running app gives the window that `window` names, put in when that window is
// shown, as long as the result lives. The items that call on the app (About, Settings…, Quit
// Completely) do nothing here.
WindowMenuBars appMenuBar(std::function<const QWidget*()> window) {
    return WindowMenuBars([window = std::move(window)](const QWidget& shown) { return &shown == window(); },
                          [](QMenuBar& bar) { MainMenu::fill(bar, {}); });
}

}  // namespace

int helpShot(const ModeArguments::HelpShot& call) {
    const std::string windowPNG = call.windowPNG.toStdString();
    const std::optional<std::string> menuPNG =
        call.menuPNG ? std::optional<std::string>(call.menuPNG->toStdString()) : std::nullopt;
    const double seconds = call.seconds;
    const WindowMenuBars menuBars = appMenuBar([] { return HelpBook::window(); });
    platform::MainQueue::async(nullptr, [windowPNG, menuPNG, seconds] {
        HelpBook::runShotHook(windowPNG, menuPNG, seconds);
    });
    return runEventLoop();
}

int settingsShot(const ModeArguments::SettingsShot& call) {
    SettingsWindowController::prepareApplication(*qApp);
    SettingsModel model;
    SettingsWindowController controller(model);
    const std::string page = call.page.toStdString();
    const std::string pngPath = call.pngPath.toStdString();
    const WindowMenuBars menuBars = appMenuBar([&controller] { return controller.window(); });
    platform::MainQueue::async(&controller, [&controller, page] { controller.show(page); });
    if (const auto scroll = platform::Env::get("LUMORA_SHOT_SCROLL"))
        if (const auto distance = platform::Numbers::finiteDecimal(*scroll))
            platform::MainQueue::after(delay(call.seconds - kScrollLeadSeconds), &controller,
                                       [distance = *distance] { ShotScroll::scrollApp(distance); });
    platform::MainQueue::after(delay(call.seconds), &controller, [&controller, pngPath] {
        photographWhenLaidOut(controller.window(), pngPath);
    });
    return runEventLoop();
}

int aboutShot(const std::string& pngPath, bool dark) {
    const QPointer<AboutWindowController> about =
        AboutWindowController::screenshot(pngPath, dark, photographWhenLaidOut);
    const WindowMenuBars menuBars = appMenuBar([about] { return about ? about->window() : nullptr; });
    return runEventLoop();
}

int setupShot(const std::string& pngPath) {
    SetupWindowController controller;
    const WindowMenuBars menuBars = appMenuBar([&controller] { return controller.window(); });
    platform::MainQueue::async(&controller, [&controller] { controller.show(); });
    platform::MainQueue::after(kSetupShotSeconds, &controller, [&controller, pngPath] {
        photographWhenLaidOut(controller.window(), pngPath);
    });
    return runEventLoop();
}

}  // namespace ModeRunners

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

namespace ModeRunners {

namespace {

constexpr double kScrollLeadSeconds = 1.0;
constexpr double kSetupShotSeconds = 3.0;
constexpr double kLayoutCheckSeconds = 0.1;
constexpr int kLayoutChecks = 100;

// The first of the app's ordinary windows, front to back; false when there is none or its picture
// was not written.
bool captureFirstNormalWindow(const std::string& pngPath) {
    for (const auto& window : platform::WindowShots::onScreen())
        if (window.layer == platform::WindowShots::kNormalLayer)
            return platform::WindowShots::capture(window.number, pngPath);
    return false;
}

// Whether the window has the size its layout gives it: a layout changed after the window was shown
// (a menu bar put in) has been applied and the window system has answered its resize.
bool hasItsLayoutsSize(const QWidget& window) {
    return window.layout() && window.size() == window.layout()->totalSizeHint();
}

// Photographs the window once it has its layout's size, looking again every kLayoutCheckSeconds;
// no picture when it still has not after `checksLeft` more looks.
void captureWhenLaidOut(const QPointer<QWidget>& window, const std::string& pngPath, int checksLeft) {
    if (window && !hasItsLayoutsSize(*window) && checksLeft > 0) {
        platform::MainQueue::after(kLayoutCheckSeconds, window, [window, pngPath, checksLeft] {
            captureWhenLaidOut(window, pngPath, checksLeft - 1);
        });
        return;
    }
    const bool laidOut = window && hasItsLayoutsSize(*window);
    ShotExit::finish(laidOut && platform::WindowShots::capture(window->winId(), pngPath), pngPath);
}

}  // namespace

int helpShot(const ModeArguments::HelpShot& call) {
    const std::string windowPNG = call.windowPNG.toStdString();
    const std::optional<std::string> menuPNG =
        call.menuPNG ? std::optional<std::string>(call.menuPNG->toStdString()) : std::nullopt;
    const double seconds = call.seconds;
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
    platform::MainQueue::async(&controller, [&controller, page] { controller.show(page); });
    if (const auto scroll = platform::Env::get("LUMORA_SHOT_SCROLL"))
        if (const auto distance = platform::Numbers::finiteDecimal(*scroll))
            platform::MainQueue::after(delay(call.seconds - kScrollLeadSeconds), &controller,
                                       [distance = *distance] { ShotScroll::scrollApp(distance); });
    platform::MainQueue::after(delay(call.seconds), &controller, [pngPath] {
        ShotExit::finish(captureFirstNormalWindow(pngPath), pngPath);
    });
    return runEventLoop();
}

int aboutShot(const std::string& pngPath, bool dark) {
    AboutWindowController::screenshot(pngPath, dark);
    return runEventLoop();
}

int setupShot(const std::string& pngPath) {
    SetupWindowController controller;
    // The window carries the app's menu bar, put in when it is shown, as in the running app.
    WindowMenuBars menuBars([&controller](const QWidget& window) { return &window == controller.window(); },
                            [](QMenuBar& bar) { MainMenu::fill(bar, {}); });
    platform::MainQueue::async(&controller, [&controller] { controller.show(); });
    platform::MainQueue::after(kSetupShotSeconds, &controller, [&controller, pngPath] {
        captureWhenLaidOut(controller.window(), pngPath, kLayoutChecks);
    });
    return runEventLoop();
}

}  // namespace ModeRunners

// "--menu-selftest" and "--menu-shot": the menu-bar menu, performed or photographed while open.
#include "app/shell/modes/ModeRunners.h"

#include "app/foundation/SettingsModel.h"
#include "app/shell/ShotExit.h"
#include "app/shell/menus/MenuBarController.h"
#include "platform/core/Clock.h"
#include "platform/gui/AppState.h"
#include "platform/gui/WindowShots.h"

#include <QMenu>
#include <QPoint>

#include <iostream>
#include <memory>

namespace ModeRunners {

namespace {

constexpr double kMenuShotSeconds = 2.0;
const QPoint kMenuOrigin(200, 720);

std::unique_ptr<MenuBarController> menuController(SettingsModel& model) {
    return std::make_unique<MenuBarController>(model, [] {}, [](std::optional<std::string>) {});
}

}  // namespace

int menuSelfTest(const std::string& title) {
    SettingsModel model;
    auto controller = menuController(model);
    if (!controller->selfTest(title)) {
        std::cout << "FAIL: no menu item " << title << '\n';
        return finishedWith(1);
    }
    std::cout << "effect now: " << model.active() << '\n';
    return finishedWith(0);
}

int menuShot(const std::string& pngPath) {
    platform::AppState::shared().setActivationPolicy(platform::AppState::ActivationPolicy::accessory);
    SettingsModel model;
    auto controller = menuController(model);
    QMenu menu;
    controller->fill(menu, false);
    bool written = false;
    // The timer runs inside the menu's own loop: the open menu is the frontmost window.
    platform::MainQueue::after(kMenuShotSeconds, &menu, [&menu, &written, pngPath] {
        const auto windows = platform::WindowShots::onScreen();
        if (!windows.empty()) written = platform::WindowShots::capture(windows.front().number, pngPath);
        menu.close();
    });
    platform::MainQueue::async(&menu, [&menu, &written, pngPath] {
        platform::AppState::shared().activate();
        menu.exec(kMenuOrigin);
        ShotExit::finish(written, pngPath);
    });
    return runEventLoop();
}

}  // namespace ModeRunners

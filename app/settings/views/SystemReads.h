#pragma once
// What the General page shows from outside the settings file: whether the app opens at login, the
// offer to switch the system's screen saver, the menu-bar item's preference and whether the app may
// capture the screen. Each is read when the page comes on screen and when the box showing it
// refreshes, never for a change of the settings file that does not feed that box. standard() asks
// the real sources. Main thread only.
#include <functional>

class SettingsModel;

struct SystemReads {
    std::function<bool()> opensAtLogin;
    std::function<bool()> asksToSwitchSaver;
    std::function<bool()> showsMenuBarIcon;
    std::function<bool()> mayCaptureScreen;

    static SystemReads standard(const SettingsModel& model);
};

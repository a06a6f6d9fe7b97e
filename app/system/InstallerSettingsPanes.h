#pragma once
// Opening the System Settings panes the app points the user to.
#include <string_view>

namespace Installer {

// The wallpaper and screen-saver pane.
inline constexpr std::string_view screenSaverSettingsURL =
    "x-apple.systempreferences:com.apple.Wallpaper-Settings.extension";
// Privacy and Security, Screen Recording.
inline constexpr std::string_view screenRecordingSettingsURL =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture";

void openScreenSaverSettings();
void openScreenRecordingSettings();

}  // namespace Installer

#pragma once
// The notifications every program of the user receives when the screen saver starts and stops.
namespace engine::ScreenSaverNotifications {

constexpr const char* kDidStart = "com.apple.screensaver.didstart";
constexpr const char* kDidStop = "com.apple.screensaver.didstop";

void postDidStart();
void postDidStop();

}  // namespace engine::ScreenSaverNotifications

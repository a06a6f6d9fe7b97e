#pragma once
// The settings window as the demo finds it among the app's windows. Main thread only.
#include <optional>
#include <string>

class QWidget;

namespace DemoWindows {

// "Lumora Settings".
std::string settingsTitle();

// The first of the app's top-level windows with the settings title; null when there is none.
QWidget* settingsWindow();

// The settings window's number when it is on screen (shown); nothing otherwise.
std::optional<unsigned long long> windowID();

// A PNG of the settings window into the path when it is on screen; nothing (and no file) otherwise.
void shoot(const std::string& pngPath);

// Keeps the settings window above the other windows (the floating layer), when there is one.
void makeFloating();

}  // namespace DemoWindows

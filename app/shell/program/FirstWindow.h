#pragma once
// How the app was started and which window, if any, it shows first.
#include <QStringList>

namespace FirstWindow {

enum class LaunchKind {
    openApplication,  // started from a terminal or a launcher
    background,       // "--background" among the arguments (also the login item's start)
    url,              // started to open a "norvasavers:" URL
};

enum class Window { none, setup, settings };

// The "norvasavers:" URLs among the arguments (after the program path), in order.
QStringList urls(const QStringList& arguments);

// A URL among the arguments makes a URL launch; else "--background" (a whole argument) makes a
// background launch; else it is an ordinary start.
LaunchKind launchKind(const QStringList& arguments);

// Only an ordinary start shows a window: the setup window while setup is needed, else the
// settings window.
Window choose(LaunchKind kind, bool needsSetup);

}  // namespace FirstWindow

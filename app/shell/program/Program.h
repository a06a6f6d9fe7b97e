#pragma once
// The steps of Lumora.app's program entry, so that every program that runs the app (its own main,
// the launch benchmark) runs them the same way. Main thread.
#include <QStringList>

#include <functional>

class MenuBarApp;
class QApplication;

namespace Program {

// Before the application object exists: the executable's path first, and so the main bundle's
// (kept for the life of the process, so a copy put at that path later is the app's own), the
// environment Qt reads (the GStreamer media backend unless one is chosen, the offscreen platform
// when there is no display) while the process still runs one thread, then the desktop-snapshot
// state (its thread starts here, before any timer, trigger or mode can touch it).
void prepareProcess();

// On the new application object: closing the last window does not quit.
void prepareApplication(QApplication& application);

// Makes the app icon the application's window icon: before the first window is built (a mode's or
// the launch's). The menu-bar app starts reading it once it knows it is the running copy, so that
// the read overlaps its start-up until then.
void applyAppIcon();

// The menu-bar app. A later launch hands its URLs or a reopen to the running copy and gives 0 at
// once. Otherwise this copy listens for later launches, runs the normal start-up, then
// `afterLaunch` (when given) from inside the event loop once the delegate has finished launching
// and the start-up's steps that wait for the first window have run, and gives the event loop's
// status.
int runMenuBarApp(QApplication& application, const QStringList& arguments,
                  const std::function<void(MenuBarApp&)>& afterLaunch = {});

}  // namespace Program

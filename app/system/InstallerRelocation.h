#pragma once
// Moving Lumora.app into Applications and starting it from there.
#include "app/system/InstallerFailure.h"

#include <functional>

namespace Installer {

// Whether the app runs from "/Applications/".
bool inApplications();
// Quits the app's instance of this session when that is another process (the copy listening on
// the app's single-instance socket, AppInstance.h: asked over the socket, checked every 0.1 s on
// platform::Clock, ended after 3 s); copies of other sessions (listening in their own runtime
// folders) and command-line modes (never listening) are left alone. Then copies the app to
// "/Applications/Lumora.app" (beside it first, creating "/Applications" when it is missing, then
// swapped in), runs the work set with setBeforeRelaunch, starts that copy with
// "norvasavers://setup" (it carries on with the setup window, whose first step moves the app) and
// ends this process through the one exit path with status 0. Throws Failure when the copy fails,
// std::filesystem::filesystem_error when the swap fails; either is logged at error level with the
// file system's reason.
void moveToApplicationsAndRelaunch();

// Work that must be done just before the moved copy starts, so that it starts as a new instance:
// the program entry lets go of its single-instance claim there. Replaces the earlier work; empty
// sets none.
void setBeforeRelaunch(std::function<void()> work);

}  // namespace Installer

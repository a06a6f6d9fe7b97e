#pragma once
// Moving Lumora.app into Applications and starting it from there.
#include "app/system/InstallerFailure.h"

namespace Installer {

// Whether the app runs from "/Applications/".
bool inApplications();
// Quits the app's other instances (one after the other: asked, checked every 0.1 s on
// platform::Clock, ended after 3 s), copies the app to "/Applications/Lumora.app" (beside it first,
// then swapped in), starts that copy and ends this process on the main queue. Throws Failure when
// the copy fails, std::filesystem::filesystem_error when the swap fails.
void moveToApplicationsAndRelaunch();

}  // namespace Installer

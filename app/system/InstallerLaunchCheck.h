#pragma once
// The installer's step at start-up.
namespace Installer {

// Run once at start-up on the main thread: marks setup done for installations older than the
// "setupDone" key, updates an older installed saver when setup is done, and gives whether the
// first-run setup is needed. It selects nothing: the program entry repairs a stale choice next
// (Installer::repairStaleSelection, InstallerStaleRepair.h).
bool launchCheck();

}  // namespace Installer

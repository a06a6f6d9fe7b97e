#pragma once
// Running a system tool, and restarting the system's host of legacy screen savers.
#include <string>
#include <vector>

namespace Installer {

// Runs the tool at an absolute path with the arguments, output and errors to /dev/null, waits for
// it and gives its termination status: the exit status, or the number of the signal that ended
// it; -1 only when it cannot be launched. Never throws.
int run(const std::string& tool, const std::vector<std::string>& arguments);

// Restarts the system's host of legacy screen savers so it loads the bundle from disk again (only
// our registered stand-in, never a process found by name). Nothing in test mode.
void reloadSaverHost();

}  // namespace Installer

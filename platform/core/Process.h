#pragma once
// Running a tool: no shell, output and errors to /dev/null.
#include <string>
#include <vector>

namespace platform::Process {

// Starts the tool at an absolute path with the arguments, waits for it and gives its termination
// status: its exit status when it exits, the number of the signal that ended it otherwise; -1 when
// it cannot be launched (missing, not executable), or when another waiter took its status.
int run(const std::string& tool, const std::vector<std::string>& arguments);

}  // namespace platform::Process

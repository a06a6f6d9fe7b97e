#pragma once
// What /proc tells about one process: its executable, its owner and when it started. A pid alone
// can be reused by a new process; the start time tells the two apart.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::ProcessInfo {

// The absolute path of the process's executable ("/proc/<pid>/exe"); nothing when it cannot be
// read (gone, not ours to look at, a kernel thread). A deleted executable reads as its old path
// followed by " (deleted)", which matches no real path.
std::optional<std::string> executablePath(pid_t pid);

// The user id that owns the process; nothing when it is gone.
std::optional<uid_t> owner(pid_t pid);

// The process's start time in clock ticks since boot ("/proc/<pid>/stat", field 22); nothing when
// it is gone or the line cannot be read.
std::optional<std::uint64_t> startTime(pid_t pid);

// The state letter of "/proc/<pid>/stat" ('R', 'S', 'Z' for a zombie, ...); nothing when gone.
std::optional<char> state(pid_t pid);

// Sends the signal when `isStillTheProcess` (run while the pid is pinned, so it cannot pass to a
// new process in between) says the pid is still the intended process. True when sent.
bool signalIfStill(pid_t pid, int signal, const std::function<bool()>& isStillTheProcess);

// Every pid listed in /proc, in ascending order.
std::vector<pid_t> allProcessIDs();

}  // namespace platform::ProcessInfo

#pragma once
// Running applications and opening things: the shared workspace of this system.
//
// An application is a process of this user whose executable lies in "<bundle>/Contents/MacOS/" of
// a bundle whose Info.plist names the bundle identifier. Processes are found through /proc and
// told apart from a later process with the same pid by their start time; nothing is ever matched
// by process name or command line.
#include <QStringList>
#include <QUrl>

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::ApplicationWorkspace {

struct RunningApplication {
    pid_t pid = 0;
    std::uint64_t startTime = 0;  // clock ticks since boot
    std::string bundlePath;
    std::string executablePath;
    bool operator==(const RunningApplication&) const = default;
};

// This user's running applications with the bundle identifier, by pid. Empty for an empty
// identifier.
std::vector<RunningApplication> runningApplications(const std::string& bundleIdentifier);

// The process with the pid when it is one of those; nothing otherwise, and for an empty identifier.
std::optional<RunningApplication> runningApplication(pid_t pid, const std::string& bundleIdentifier);

// Whether that process has ended (its pid is gone or now belongs to another process).
bool isTerminated(const RunningApplication& application);

// Asks the application to quit (SIGTERM). False when it has ended or is not this user's.
bool terminate(const RunningApplication& application);

// Ends the application at once (SIGKILL). False when it has ended or is not this user's.
bool forceTerminate(const RunningApplication& application);

// Starts the bundle's executable ("CFBundleExecutable") as a new, detached process with the
// arguments. False when the bundle names no executable or it cannot be started.
bool openApplication(const std::string& bundlePath, const QStringList& arguments = {});

}  // namespace platform::ApplicationWorkspace

#pragma once
// Restarting the system agents that this suite's stand-ins play (the screen-saver engine, the
// wallpaper agent, ...). Nothing is ever ended by its name or its command line: only a process
// that registered itself under the name is signalled, and only while the executable that
// /proc/<pid>/exe shows is the one it registered with.
//
// Registrations are pid files "<name>.pid" in the folder "norva-agents" of the user's runtime folder
// (UserRuntimeFolder.h: $XDG_RUNTIME_DIR or else the user's session folder, each when it is the
// user's own, else a folder of the user's own that no other user can make first), holding the pid, the executable's absolute path and, on a third line, the name of the
// signal that restarts the stand-in ("HUP", "TERM"; see RestartSignal). The folder is the user's own
// (mode 0700).
//
// "Restart" sends the registered restart signal. A stand-in registered with RestartSignal::reload
// stays running and re-reads its settings, as the system's service manager would restart it; one
// registered with RestartSignal::end (and a record of two lines, as older stand-ins wrote it) gets
// SIGTERM and does not start itself again: whoever owns it (the session that runs the engine, a
// test driver) launches it anew when it is next needed. A record naming any other signal is not
// acted on.
#include "platform/core/Result.h"

#include <sys/types.h>

#include <optional>
#include <string>

namespace platform::SystemAgents {

// How a stand-in takes a restart: SIGHUP, on which it re-reads its settings and keeps running, or
// SIGTERM, on which it ends.
enum class RestartSignal { reload, end };

// The folder that holds the pid files, in the user's runtime folder (made ready when missing); the
// folder itself is not created. The failure says why the user has no runtime folder.
Result<std::string> registryFolder();

// Records the current process under the name. False when the name is not a plain name (letters,
// digits, ".", "_", "-"; not starting with "."), the user has no runtime folder, the folder is not
// safely ours or the file cannot be written.
bool registerSelf(const std::string& name, RestartSignal restartSignal = RestartSignal::end);

// Records another process of this user under the name, with the executable it runs now (a driver
// that starts a stand-in registers it this way).
bool registerProcess(const std::string& name, pid_t pid, RestartSignal restartSignal = RestartSignal::end);

// Removes the name's pid file when it records the current process.
void unregister(const std::string& name);

// Sends the registered restart signal to the process registered under the name when it still runs
// the registered executable and belongs to this user. True when a signal was sent; false when none
// is registered (nothing happens) or the record no longer fits a running process (logged, nothing
// signalled).
bool restart(const std::string& name);

}  // namespace platform::SystemAgents

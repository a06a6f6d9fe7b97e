#pragma once
// Restarting the system agents that this suite's stand-ins play (the screen-saver engine, the
// wallpaper agent, ...). Nothing is ever ended by its name or its command line: only a process
// that registered itself under the name is signalled, and only while the executable that
// /proc/<pid>/exe shows is the one it registered with.
//
// Registrations are pid files "<name>.pid" in "$XDG_RUNTIME_DIR/norva-agents/" (or in
// "/tmp/norva-agents-<uid>/" when XDG_RUNTIME_DIR is unset or not an absolute path), holding two
// lines: the pid and the executable's absolute path. The folder is the user's own (mode 0700).
//
// "Restart" sends SIGTERM. The stand-in does not start itself again: whoever owns it (the session
// that runs the engine, a test driver) launches it anew when it is next needed, as the system does
// with the agents it stands in for.
#include <sys/types.h>

#include <optional>
#include <string>

namespace platform::SystemAgents {

// The folder that holds the pid files (not created).
std::string registryFolder();

// Records the current process under the name. False when the name is not a plain name (letters,
// digits, ".", "_", "-"; not starting with "."), the folder is not safely ours or the file cannot
// be written.
bool registerSelf(const std::string& name);

// Records another process of this user under the name, with the executable it runs now (a driver
// that starts a stand-in registers it this way).
bool registerProcess(const std::string& name, pid_t pid);

// Removes the name's pid file when it records the current process.
void unregister(const std::string& name);

// Sends SIGTERM to the process registered under the name when it still runs the registered
// executable and belongs to this user. True when a signal was sent; false when none is registered
// (nothing happens) or the record no longer fits a running process (logged, nothing signalled).
bool restart(const std::string& name);

}  // namespace platform::SystemAgents

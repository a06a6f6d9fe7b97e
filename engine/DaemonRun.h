#pragma once
// `--daemon`: the session's screen-saver daemon (Daemon.h) until SIGTERM/SIGINT. One per X
// display (DaemonLock.h): a second one says so on stderr and gives 0 at once; one that cannot take
// the lock for another reason (no runtime folder of the user's own, a lock file that is not the
// user's) says why in one line on stderr and gives ExitStatus::kNoLock. It is registered
// as the "Dock" stand-in while it runs, restarted by SIGHUP: a restart of the Dock leaves it
// running and makes it re-read every setting at once (idle time, hot corners; the chosen saver is
// read at each run's start anyway).
#include "engine/EngineOptions.h"

namespace engine {

int runDaemon(const EngineOptions& options);

// `--daemon-lock`: prints the path of this display's lock (DaemonLock.h) on stdout and gives 0;
// without a runtime folder, says why on stderr and gives ExitStatus::kNoLock.
int printDaemonLock();

}  // namespace engine

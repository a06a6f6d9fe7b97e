#pragma once
// `--daemon`: the session's screen-saver daemon (Daemon.h) until SIGTERM/SIGINT. One per X
// display (DaemonLock.h): a second one says so on stderr and gives 0 at once. It is registered
// as the "Dock" stand-in while it runs, restarted by SIGHUP: a restart of the Dock leaves it
// running and makes it re-read every setting at once (idle time, hot corners; the chosen saver is
// read at each run's start anyway).
#include "engine/EngineOptions.h"

namespace engine {

int runDaemon(const EngineOptions& options);

}  // namespace engine

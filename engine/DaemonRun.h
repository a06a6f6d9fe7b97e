#pragma once
// `--daemon`: the session's screen-saver daemon (Daemon.h) until SIGTERM/SIGINT. One per X
// display (DaemonLock.h): a second one says so on stderr and gives 0 at once. It is registered
// as the "Dock" stand-in while it runs: a restart of the Dock ends it (the session that owns it
// starts it again, and the new one reads the hot corners afresh).
#include "engine/EngineOptions.h"

namespace engine {

int runDaemon(const EngineOptions& options);

}  // namespace engine

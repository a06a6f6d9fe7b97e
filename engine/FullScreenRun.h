#pragma once
// The saver host's run: one full-screen window per screen until a key, a click, a real mouse
// movement, SIGTERM/SIGINT or the supervisor ends it. It tells the supervisor over `link` when the
// windows are up, when the views animate and every frame. While it runs it is registered as the
// "legacyScreenSaver" stand-in, so a restart of the saver host reaches it. The bus name and the
// notifications are the supervisor's.
#include "engine/EngineOptions.h"
#include "engine/SaverLoader.h"

namespace engine {

class HostLink;

// Runs the event loop until the run ends; gives the exit status.
int runFullScreen(const SaverClass& saver, const EngineOptions& options, HostLink& link);

}  // namespace engine

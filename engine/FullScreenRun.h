#pragma once
// A screen-saver run: one full-screen host per screen until a key, a click, a real mouse movement
// or SIGTERM/SIGINT ends it. While it runs the engine owns its bus name; "didstart" and "didstop"
// are posted around it.
#include "engine/EngineOptions.h"
#include "engine/SaverLoader.h"

namespace engine {

// Runs the event loop until the run ends; gives the exit status.
int runFullScreen(const SaverClass& saver, const EngineOptions& options);

}  // namespace engine

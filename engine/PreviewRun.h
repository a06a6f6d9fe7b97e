#pragma once
// One ordinary window of the asked size whose view has the preview flag set, as a settings pane
// shows a saver. It runs until the window is closed (or SIGTERM/SIGINT). A preview is not the screen
// saver running: no bus name, no start or stop notification.
#include "engine/EngineOptions.h"
#include "engine/SaverLoader.h"

namespace engine {

int runPreview(const SaverClass& saver, const EngineOptions& options);

}  // namespace engine

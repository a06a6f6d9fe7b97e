#pragma once
// A screen-saver run that never maps a window: one host per screen (at the screen's size or the
// one asked for) renders the asked number of frames, each grabbed after its tick to
// "<output>/<display id>-<frame>.png" (frames count from 1), then the run ends. Otherwise it is a
// run like the full-screen one: bus name, start and stop notifications.
#include "engine/EngineOptions.h"
#include "engine/SaverLoader.h"

namespace engine {

int runHeadless(const SaverClass& saver, const EngineOptions& options);

}  // namespace engine

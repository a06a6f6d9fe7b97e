#pragma once
// The system's default screen saver, which the engine runs for the wallpaper store's default
// choice and in place of a chosen saver that is gone or cannot be loaded (ChosenSaver.h): a plain
// black view on every display. It has no bundle: its class is the base
// screen-saver view, which fills itself with black and draws nothing per frame. Its views are
// shown, ticked and ended like any saver's, so its host reports frames as usual.
#include "engine/SaverLoader.h"

namespace engine {

// Its class; `bundlePath` holds its name, as the engine's messages show it.
const SaverClass& defaultSaverClass();

}  // namespace engine

#pragma once
// Starting the system's screen saver now: the screen-saver engine at
// "<system>/System/Library/CoreServices/ScreenSaverEngine.app", which runs the saver chosen in the
// wallpaper store (Lumora.saver when it is chosen).
#include <string>

// The engine bundle's path (under $NORVA_SYSTEM_ROOT when set).
std::string screenSaverEngineURL();

// Logs "helper start screen saver", then starts the engine as a detached process. Whether the
// engine started is not reported: a failure to start it is silent. Main thread.
void startScreenSaver();

#pragma once
// The engine bundle's two programs, side by side in Contents/MacOS:
//   - "ScreenSaverEngine", every mode, and the saver host of a full-screen run;
//   - "ScreenSaverEngineSupervisor", built without Qt: the supervisor of a full-screen run and
//     the daemon. ScreenSaverEngine hands those two modes to it before it starts Qt's GUI.
#include "platform/core/Result.h"

#include <string>

namespace engine::EngineExecutables {

constexpr const char* kEngine = "ScreenSaverEngine";
constexpr const char* kSupervisor = "ScreenSaverEngineSupervisor";

// The program called `name` in the folder that held the executable when the process started
// (ExecutableAtStart.h). Without that path, a failure that says so: never a program of the current
// folder.
platform::Result<std::string> besideSelf(const char* name);

}  // namespace engine::EngineExecutables

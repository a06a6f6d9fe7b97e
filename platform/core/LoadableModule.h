#pragma once
// A module (an ELF shared object loaded on first use and never unloaded) that an app carries in its
// bundle: "Contents/Frameworks/<file name>" beside the "Contents/MacOS" folder that held the
// executable when the process started (ExecutableAtStart.h: a copy put at the bundle's path later
// is the one looked in), else the path it was built to (test programs). Each failure to load it is one log line that names
// the module's kind and path, the reason, and what the process goes without.
#include "platform/core/Log.h"

#include <string>
#include <vector>

namespace platform::LoadableModule {

// What a loader says about its module.
struct Description {
    const char* kind;         // "media": "the media module"
    const char* without;      // what is off without it: "cameras and clip playback are off"
    const Logger& log;
};

// The places looked in, in order: the bundle place for the executable's path at start, then
// `buildPath`.
std::vector<std::string> candidatePaths(const std::string& fileName, const std::string& buildPath);

// Loads the first of `paths` that exists and returns its function `entryPoint`; nullptr, after
// logging why, when none exists, it does not load or it lacks the entry point.
void* loadEntryPoint(const std::vector<std::string>& paths, const char* entryPoint, const Description& module);

}  // namespace platform::LoadableModule

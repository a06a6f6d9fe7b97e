#pragma once
// The media module, NorvaMedia.so, holds every use of the media library (cameras and movie
// playback), so that a process maps that library and its codecs only once it uses a camera or plays
// a clip. The module is loaded on first use and never unloaded. It is looked for in the running
// app's bundle, "Contents/Frameworks/NorvaMedia.so" beside the executable's "Contents/MacOS"
// folder, else at the path it was built to (test programs). When it is missing or does not load,
// one line says so with the path and the reason, and there are no media services: no cameras and
// no clip playback. Main thread.
#include "platform/media/MediaServices.h"

#include <string>
#include <vector>

namespace platform::MediaModule {

inline constexpr const char* kFileName = "NorvaMedia.so";

// The module's services, loading it on the first call; nullptr when it is not available.
MediaServices* services();

// The places looked in, in order: the bundle place for the running executable, then the build path.
std::vector<std::string> candidatePaths();

// Loads the first of `paths` that exists and returns its services; nullptr, after logging why,
// when none exists, it does not load or it lacks the entry point.
MediaServices* load(const std::vector<std::string>& paths);

// Makes services() answer `services` (nullptr: as if the module were missing) for the life of the
// object (tests).
class ScopedOverride {
public:
    explicit ScopedOverride(MediaServices* services);
    ~ScopedOverride();
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    bool hadOverride_ = false;
    MediaServices* previous_ = nullptr;
};

}  // namespace platform::MediaModule

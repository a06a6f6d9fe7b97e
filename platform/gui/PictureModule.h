#pragma once
// The picture module, NorvaPictures.so, holds the HEIF and PDF readers (PictureDecoders.h). It is
// loaded on first use and never unloaded. It is looked for in the running app's bundle,
// "Contents/Frameworks/NorvaPictures.so" beside the executable's "Contents/MacOS" folder, else at
// the path it was built to (test programs). When it is missing or does not load, one line says so
// with the path and the reason, and no HEIF picture or PDF document is read. Any thread.
#include "platform/gui/PictureDecoders.h"

#include <string>
#include <vector>

namespace platform::Images::PictureModule {

inline constexpr const char* kFileName = "NorvaPictures.so";

// The module's decoders, loading it on the first call; nullptr when it is not available.
const PictureDecoders* decoders();

// The places looked in, in order: the bundle place for the running executable, then the build path.
std::vector<std::string> candidatePaths();

// Loads the first of `paths` that exists and returns its decoders; nullptr, after logging why,
// when none exists, it does not load or it lacks the entry point.
const PictureDecoders* load(const std::vector<std::string>& paths);

}  // namespace platform::Images::PictureModule

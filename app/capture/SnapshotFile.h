#pragma once
// The files of one display's desktop picture in the snapshot folder: "<id>.jpg", written through
// ".<id>.jpg.tmp" and moved into place in one step, so a reader sees the old or the new picture.
#include "platform/capture/RawFrame.h"

#include <cstdint>
#include <string>

namespace SnapshotFile {

constexpr double kJpegQuality = 0.9;

std::string picturePath(const std::string& folder, std::uint32_t displayId);
std::string temporaryPath(const std::string& folder, std::uint32_t displayId);

enum class Outcome {
    NotEncoded,      // no picture was made: nothing changed but, possibly, a temporary file
    ReplaceFailed,   // the picture was made but could not be moved into place; it stays as the temporary file
    Written,
};

// Encodes the frame as JPEG into the temporary file and moves it over the picture. Whatever
// already sits at the temporary name (a leftover, or a link someone else planted in the shared
// folder) is removed first and the file is created anew, never through a link; mode 0644.
Outcome write(const std::string& folder, std::uint32_t displayId, const platform::RawFrame& frame);

}  // namespace SnapshotFile

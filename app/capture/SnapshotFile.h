#pragma once
// The snapshot folder and the files of one display's desktop picture in it: "<id>.jpg", written
// through ".<id>.jpg.tmp" and moved into place in one step, so a reader sees the old or the new
// picture.
//
// The snapshot folder ("Snapshots") and the shared folder holding it can be written by every
// account, so neither is ever reached through a link: both levels are opened with O_NOFOLLOW and
// every file is made, moved and removed relative to the open folder (platform::FolderHandle).
#include "platform/capture/RawFrame.h"
#include "platform/core/FolderHandle.h"
#include "platform/core/Result.h"
#include "shared/SharedFolder.h"

#include <cstdint>
#include <string>

namespace SnapshotFile {

constexpr double kJpegQuality = 0.9;

// The snapshot folder and the shared folder above it are opened without following a link.
constexpr int kOwnedFolderLevels = SharedFolder::kOwnLevels + 1;

std::string picturePath(const std::string& folder, std::uint32_t displayId);
std::string temporaryPath(const std::string& folder, std::uint32_t displayId);

// Opens (with Missing::Create: creates) the snapshot folder. Fails when it or the folder holding it
// is a link or cannot be opened.
platform::Result<platform::FolderHandle> openFolder(const std::string& folder, platform::FolderHandle::Missing missing);

// Removes the snapshot folder with everything in it, relative to the folder holding it, following
// no link. Done when nothing is left.
platform::Status removeFolder(const std::string& folder);

enum class Outcome {
    NotEncoded,      // no picture was made, or the folder cannot be used: nothing changed but, possibly, a temporary file
    ReplaceFailed,   // the picture was made but could not be moved into place; it stays as the temporary file
    Written,
};

// Encodes the frame as JPEG into the temporary file and moves it over the picture. Whatever
// already sits at the temporary name (a leftover, or a link someone else planted in the shared
// folder) is removed first and the file is created anew, never through a link; mode 0644.
struct WriteResult {
    Outcome outcome = Outcome::NotEncoded;
    platform::Status status;  // fails, saying why, whenever the outcome is not Written
};
WriteResult write(const std::string& folder, std::uint32_t displayId, const platform::RawFrame& frame);

}  // namespace SnapshotFile

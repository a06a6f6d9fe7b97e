#include "app/capture/SnapshotFile.h"

#include "platform/capture/JpegWriter.h"
#include "platform/core/Paths.h"

namespace SnapshotFile {

namespace {

constexpr unsigned kFileMode = 0644;

std::string pictureName(std::uint32_t displayId) { return std::to_string(displayId) + ".jpg"; }

std::string temporaryName(std::uint32_t displayId) { return "." + pictureName(displayId) + ".tmp"; }

}  // namespace

std::string picturePath(const std::string& folder, std::uint32_t displayId) {
    return platform::Paths::join(folder, pictureName(displayId));
}

std::string temporaryPath(const std::string& folder, std::uint32_t displayId) {
    return platform::Paths::join(folder, temporaryName(displayId));
}

std::optional<platform::FolderHandle> openFolder(const std::string& folder, platform::FolderHandle::Missing missing,
                                                 std::string* error) {
    return platform::FolderHandle::open(folder, kOwnedFolderLevels, missing, error);
}

bool removeFolder(const std::string& folder, std::string* error) {
    using platform::FolderHandle;
    const std::string above = platform::Paths::parent(folder);
    auto holder = FolderHandle::open(above, kOwnedFolderLevels - 1, FolderHandle::Missing::Fail, error);
    return holder && holder->removeAll(platform::Paths::lastComponent(folder), error);
}

Outcome write(const std::string& folder, std::uint32_t displayId, const platform::RawFrame& frame,
              std::string* error) {
    using platform::FolderHandle;
    auto snapshots = openFolder(folder, FolderHandle::Missing::Fail, error);
    if (!snapshots) return Outcome::NotEncoded;
    const auto jpeg = platform::JpegWriter::encode(frame, kJpegQuality);
    if (!jpeg) {
        if (error) *error = "the picture of display " + std::to_string(displayId) + " cannot be encoded as JPEG";
        return Outcome::NotEncoded;
    }
    const std::string temporary = temporaryName(displayId);
    // No fsync: the picture is replaced every few seconds and a reader passes over one that does
    // not decode, while syncing would push every picture to the disk that the next one replaces.
    if (!snapshots->remove(temporary, error) ||
        !snapshots->createFile(temporary, *jpeg, kFileMode, FolderHandle::Durability::Unsynced, error))
        return Outcome::NotEncoded;
    if (!snapshots->rename(temporary, pictureName(displayId), error)) return Outcome::ReplaceFailed;
    return Outcome::Written;
}

}  // namespace SnapshotFile

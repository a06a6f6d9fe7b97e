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

platform::Result<platform::FolderHandle> openFolder(const std::string& folder, platform::FolderHandle::Missing missing) {
    return platform::FolderHandle::open(folder, kOwnedFolderLevels, missing);
}

platform::Status removeFolder(const std::string& folder) {
    using platform::FolderHandle;
    const std::string above = platform::Paths::parent(folder);
    auto holder = FolderHandle::open(above, kOwnedFolderLevels - 1, FolderHandle::Missing::Fail);
    if (!holder) return platform::Failure{holder.error()};
    return holder->removeAll(platform::Paths::lastComponent(folder));
}

WriteResult write(const std::string& folder, std::uint32_t displayId, const platform::RawFrame& frame) {
    using platform::FolderHandle;
    auto snapshots = openFolder(folder, FolderHandle::Missing::Fail);
    if (!snapshots) return {Outcome::NotEncoded, platform::Failure{snapshots.error()}};
    const auto jpeg = platform::JpegWriter::encode(frame, kJpegQuality);
    if (!jpeg)
        return {Outcome::NotEncoded, platform::Failure{"the picture of display " + std::to_string(displayId) +
                                                       " cannot be encoded as JPEG"}};
    const std::string temporary = temporaryName(displayId);
    if (platform::Status removed = snapshots->remove(temporary); !removed) return {Outcome::NotEncoded, removed};
    // No fsync: the picture is replaced every few seconds and a reader passes over one that does
    // not decode, while syncing would push every picture to the disk that the next one replaces.
    if (platform::Status created = snapshots->createFile(temporary, *jpeg, kFileMode, FolderHandle::Durability::Unsynced);
        !created)
        return {Outcome::NotEncoded, created};
    if (platform::Status renamed = snapshots->replaceByExchange(temporary, pictureName(displayId)); !renamed)
        return {Outcome::ReplaceFailed, renamed};
    return {Outcome::Written, {}};
}

}  // namespace SnapshotFile

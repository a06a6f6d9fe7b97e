#include "app/capture/SnapshotFile.h"

#include "platform/capture/JpegWriter.h"
#include "platform/core/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace SnapshotFile {

namespace {

constexpr mode_t kFileMode = 0644;

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool createFresh(const std::string& path, std::string_view bytes) {
    ::unlink(path.c_str());  // removes a planted link itself, never what it points at
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0) return false;
    // No fsync: the picture is replaced every few seconds and a reader passes over one that does
    // not decode, while syncing would push every picture to the disk that the next one replaces.
    bool ok = ::fchmod(fd, kFileMode) == 0 && writeAll(fd, bytes);
    if (::close(fd) != 0) ok = false;
    return ok;
}

}  // namespace

std::string picturePath(const std::string& folder, std::uint32_t displayId) {
    return platform::Paths::join(folder, std::to_string(displayId) + ".jpg");
}

std::string temporaryPath(const std::string& folder, std::uint32_t displayId) {
    return platform::Paths::join(folder, "." + std::to_string(displayId) + ".jpg.tmp");
}

Outcome write(const std::string& folder, std::uint32_t displayId, const platform::RawFrame& frame) {
    const auto jpeg = platform::JpegWriter::encode(frame, kJpegQuality);
    const std::string temporary = temporaryPath(folder, displayId);
    if (!jpeg || !createFresh(temporary, *jpeg)) return Outcome::NotEncoded;
    if (::rename(temporary.c_str(), picturePath(folder, displayId).c_str()) != 0) return Outcome::ReplaceFailed;
    return Outcome::Written;
}

}  // namespace SnapshotFile

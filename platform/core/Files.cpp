#include "platform/core/Files.h"

#include "platform/core/FolderHandle.h"
#include "platform/core/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace platform::Files {

namespace {

void setError(ReadError* error, ReadError value) {
    if (error) *error = value;
}

}  // namespace

std::optional<std::string> readBounded(const std::string& path, std::size_t maxBytes, ReadError* error) {
    setError(error, ReadError::None);
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        setError(error, errno == ENOENT || errno == ENOTDIR ? ReadError::Missing : ReadError::Unreadable);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        setError(error, ReadError::NotRegular);
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        setError(error, ReadError::TooLarge);
        return std::nullopt;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    const ChunkRead read = readChunks(fd, [&](std::string_view chunk) {
        if (content.size() + chunk.size() > maxBytes) return false;  // grew while we read
        content.append(chunk);
        return true;
    });
    ::close(fd);
    if (read != ChunkRead::Finished) {
        setError(error, read == ChunkRead::Stopped ? ReadError::TooLarge : ReadError::Unreadable);
        return std::nullopt;
    }
    return content;
}

ChunkRead readChunks(int fd, const std::function<bool(std::string_view chunk)>& consume) {
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return ChunkRead::Failed;
        }
        if (got == 0) return ChunkRead::Finished;
        if (!consume(std::string_view(buffer, static_cast<std::size_t>(got)))) return ChunkRead::Stopped;
    }
}

Status writeAtomically(const std::string& path, std::string_view bytes, unsigned mode) {
    auto folder = FolderHandle::open(Paths::parent(path), 0, FolderHandle::Missing::Fail);
    if (!folder) return Failure{folder.error()};
    return folder->writeAtomically(Paths::lastComponent(path), bytes, mode);
}

bool createFolders(const std::string& path) {
    if (path.empty()) return false;
    if (isFolder(path)) return true;
    const std::string above = Paths::parent(path);
    if (above != path && above != "." && !isFolder(above)) createFolders(above);
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
    return isFolder(path);
}

std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    DIR* folder = ::opendir(path.c_str());
    if (!folder) return names;
    while (dirent* entry = ::readdir(folder)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    ::closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isReadable(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

bool move(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

std::string asideCandidate(const std::string& path, const std::string& label, std::time_t at, int n) {
    std::tm utc{};
    gmtime_r(&at, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string name = path + "." + label + "-" + stamp;
    if (n > 1) name += "-" + std::to_string(n);
    return name;
}

std::string asideName(const std::string& path, const std::string& label) {
    const std::time_t now = std::time(nullptr);
    std::string candidate = asideCandidate(path, label, now, 1);
    for (int n = 2; exists(candidate); ++n) candidate = asideCandidate(path, label, now, n);
    return candidate;
}

bool removeAll(const std::string& path) {
    auto folder = FolderHandle::open(Paths::parent(path), 0, FolderHandle::Missing::Fail);
    if (!folder) return !exists(path);
    return folder->removeAll(Paths::lastComponent(path)).ok();
}

}  // namespace platform::Files

#include "platform/core/FolderHandle.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

namespace platform {

namespace {

// How often one entry is looked at again when it keeps changing kind under us.
constexpr int kRemovalAttempts = 8;
constexpr int kTemporaryNameAttempts = 16;
constexpr int kAsideNameAttempts = 1000;
constexpr mode_t kFolderMode = 0755;

std::function<void(int, const std::string&)>& removalProbe() {
    static std::function<void(int, const std::string&)> probe;
    return probe;
}

// "<what> <path>: <reason of errno>"; errno is kept for the caller.
Failure failureOfErrno(std::string_view what, const std::string& path) {
    const int saved = errno;
    Failure failure{std::string(what) + " " + path + ": " + std::strerror(saved)};
    errno = saved;
    return failure;
}

bool isSingleName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

Status checkName(std::string_view name, const std::string& folder) {
    if (isSingleName(name)) return {};
    return Failure{"\"" + std::string(name) + "\" is not a single entry name in " + folder};
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string randomSuffix() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(8, 'x');
    for (auto& c : suffix) c = alphabet[generator() % (sizeof alphabet - 1)];
    return suffix;
}

// Why an owned level could not be opened as a folder: a link is named as one.
std::string whyNotAFolder(int parent, const std::string& name, const std::string& path) {
    const int saved = errno;
    struct stat info {};
    if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode)) return path + " is a symbolic link, which is not followed";
        if (!S_ISDIR(info.st_mode)) return path + " is not a folder";
    }
    return "cannot open the folder " + path + ": " + std::strerror(saved);
}

// The descriptor of the opened level.
Result<int> openOwnedLevel(int parent, const std::string& name, const std::string& path, bool create) {
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(parent, name.c_str(), flags);
    if (fd < 0 && errno == ENOENT && create) {
        if (::mkdirat(parent, name.c_str(), kFolderMode) != 0 && errno != EEXIST)
            return failureOfErrno("cannot create the folder", path);
        fd = ::openat(parent, name.c_str(), flags);
    }
    if (fd < 0) return Failure{whyNotAFolder(parent, name, path)};
    return fd;
}

// Opens a folder found inside `parent` for emptying it, never through a link. Gives -1 with errno
// ELOOP or ENOTDIR when the entry is no longer a folder. A folder its owner cannot read is made
// readable first; one that cannot be written in is made writable.
int openForEmptying(int parent, const std::string& name) {
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(parent, name.c_str(), flags);
    if (fd < 0 && errno == EACCES) {
        struct stat info {};
        if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode) &&
            ::fchmodat(parent, name.c_str(), (info.st_mode & 07777) | S_IRWXU, AT_SYMLINK_NOFOLLOW) == 0)
            fd = ::openat(parent, name.c_str(), flags);
        else
            errno = EACCES;
    }
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & S_IRWXU) != S_IRWXU)
        ::fchmod(fd, (info.st_mode & 07777) | S_IRWXU);
    return fd;
}

// renameat that fails with EEXIST rather than replace what is at `to`.
bool renameWithoutReplacing(int folder, const std::string& from, const std::string& to) {
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
    // A file system without the flag: look, then rename.
    struct stat info {};
    if (::fstatat(folder, to.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::renameat(folder, from.c_str(), folder, to.c_str()) == 0;
}

Status removeEntry(int parent, const std::string& name, const std::string& path);

// Removes everything in the open folder `fd`; closes it. Every entry is tried; the last failure
// is the one given.
Status removeContents(int fd, const std::string& path) {
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        Failure failure = failureOfErrno("cannot list", path);
        ::close(fd);
        return failure;
    }
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(folder)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    Status emptied;
    for (const auto& name : names) {
        Status removed = removeEntry(::dirfd(folder), name, Paths::join(path, name));
        if (!removed) emptied = std::move(removed);
    }
    ::closedir(folder);
    return emptied;
}

Status removeEntry(int parent, const std::string& name, const std::string& path) {
    for (int attempt = 0; attempt < kRemovalAttempts; ++attempt) {
        if (::unlinkat(parent, name.c_str(), 0) == 0 || errno == ENOENT) return {};
        if (errno != EISDIR) return failureOfErrno("cannot remove", path);
        if (removalProbe()) removalProbe()(parent, name);
        const int fd = openForEmptying(parent, name);
        if (fd < 0) {
            if (errno == ELOOP || errno == ENOTDIR) continue;  // no longer a folder: unlink whatever is there
            if (errno == ENOENT) return {};
            return failureOfErrno("cannot open the folder", path);
        }
        if (Status emptied = removeContents(fd, path); !emptied) return emptied;
        if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) return {};
        if (errno != ENOTDIR && errno != ENOTEMPTY && errno != EEXIST) return failureOfErrno("cannot remove", path);
        // Swapped or refilled while we emptied it: look at the entry again.
    }
    return Failure{"cannot remove " + path + ": it keeps changing while it is removed"};
}

}  // namespace

Result<FolderHandle> FolderHandle::open(const std::string& path, int ownedLevels, Missing missing) {
    std::vector<std::string> owned;  // innermost first
    std::string above = path;
    while (above.size() > 1 && above.back() == '/') above.pop_back();
    for (int level = 0; level < ownedLevels; ++level) {
        const std::string name = Paths::lastComponent(above);
        const std::string parent = Paths::parent(above);
        if (!isSingleName(name) || parent == above)
            return Failure{"cannot open the folder " + path + ": it has fewer than " + std::to_string(ownedLevels) +
                           " levels below the system's folders"};
        owned.push_back(name);
        above = parent;
    }
    const bool create = missing == Missing::Create;
    int fd = ::open(above.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && create && Files::createFolders(above))
        fd = ::open(above.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failureOfErrno("cannot open the folder", above);
    std::string reached = above;
    for (auto name = owned.rbegin(); name != owned.rend(); ++name) {
        reached = Paths::join(reached, *name);
        const Result<int> next = openOwnedLevel(fd, *name, reached, create);
        ::close(fd);
        if (!next) return Failure{next.error()};
        fd = *next;
    }
    return FolderHandle(fd, path);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    other.fd_ = -1;
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

FolderHandle::~FolderHandle() {
    if (fd_ >= 0) ::close(fd_);
}

std::string FolderHandle::pathOf(std::string_view name) const { return Paths::join(path_, name); }

Status FolderHandle::createFile(std::string_view name, std::string_view bytes, unsigned mode,
                                Durability durability) const {
    if (Status named = checkName(name, path_); !named) return named;
    const std::string entry(name);
    const int fd = ::openat(fd_, entry.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return failureOfErrno("cannot create", pathOf(name));
    Status written;
    if (!(::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && (durability == Durability::Unsynced || ::fsync(fd) == 0)))
        written = failureOfErrno("cannot write", pathOf(name));
    if (::close(fd) != 0 && written) written = failureOfErrno("cannot write", pathOf(name));
    if (!written) ::unlinkat(fd_, entry.c_str(), 0);
    return written;
}

Status FolderHandle::writeAtomically(std::string_view name, std::string_view bytes, unsigned mode) const {
    if (Status named = checkName(name, path_); !named) return named;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const std::string temporary = "." + std::string(name) + ".tmp-" + randomSuffix();
        if (Status created = createFile(temporary, bytes, mode, Durability::Synced); !created) {
            if (errno == EEXIST) continue;
            return created;
        }
        if (Status renamed = rename(temporary, name); !renamed) {
            ::unlinkat(fd_, temporary.c_str(), 0);
            return renamed;
        }
        ::fsync(fd_);  // makes the rename itself durable
        return {};
    }
    return Failure{"cannot create a temporary file beside " + pathOf(name) + ": every name tried was taken"};
}

Status FolderHandle::rename(std::string_view from, std::string_view to) const {
    if (Status named = checkName(from, path_); !named) return named;
    if (Status named = checkName(to, path_); !named) return named;
    if (::renameat(fd_, std::string(from).c_str(), fd_, std::string(to).c_str()) == 0) return {};
    const int saved = errno;
    return Failure{"cannot replace " + pathOf(to) + " with " + pathOf(from) + ": " + std::strerror(saved)};
}

Status FolderHandle::replaceByExchange(std::string_view from, std::string_view to) const {
    if (Status named = checkName(from, path_); !named) return named;
    if (Status named = checkName(to, path_); !named) return named;
    const std::string source(from), target(to);
    if (::renameat2(fd_, source.c_str(), fd_, target.c_str(), RENAME_EXCHANGE) != 0)
        return rename(from, to);  // nothing at `to` yet, or no exchange on this file system
    if (::unlinkat(fd_, source.c_str(), 0) == 0 || errno == ENOENT) return {};
    const int saved = errno;
    ::renameat2(fd_, source.c_str(), fd_, target.c_str(), RENAME_EXCHANGE);  // a folder was at `to`: put it back
    return Failure{"cannot replace " + pathOf(to) + " with " + pathOf(from) + ": " + std::strerror(saved)};
}

Result<std::string> FolderHandle::moveAside(std::string_view name, std::string_view label) const {
    if (Status named = checkName(name, path_); !named) return Failure{named.error()};
    const std::string from(name);
    const std::time_t now = std::time(nullptr);
    for (int n = 1; n <= kAsideNameAttempts; ++n) {
        const std::string aside = Files::asideCandidate(from, std::string(label), now, n);
        if (renameWithoutReplacing(fd_, from, aside)) return aside;
        if (errno == EEXIST) continue;
        const int saved = errno;
        return Failure{"cannot move " + pathOf(name) + " aside: " + std::strerror(saved)};
    }
    return Failure{"cannot move " + pathOf(name) + " aside: every name tried was taken"};
}

Status FolderHandle::remove(std::string_view name) const {
    if (Status named = checkName(name, path_); !named) return named;
    if (::unlinkat(fd_, std::string(name).c_str(), 0) == 0 || errno == ENOENT) return {};
    return failureOfErrno("cannot remove", pathOf(name));
}

Status FolderHandle::removeAll(std::string_view name) const {
    if (Status named = checkName(name, path_); !named) return named;
    return removeEntry(fd_, std::string(name), pathOf(name));
}

void setFolderRemovalProbe(std::function<void(int folder, const std::string& name)> probe) {
    removalProbe() = std::move(probe);
}

}  // namespace platform

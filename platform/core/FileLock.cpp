#include "platform/core/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

namespace platform {

namespace {

// One mutex per lock path for the life of the process (a program locks a handful of files). The
// table is never destroyed: exit handlers and static destructors still write preferences.
std::mutex& threadMutexFor(const std::string& lockPath) {
    static auto* guardMutex = new std::mutex;
    static auto* mutexes = new std::map<std::string, std::unique_ptr<std::mutex>>;
    const std::lock_guard<std::mutex> held(*guardMutex);
    std::unique_ptr<std::mutex>& mutex = (*mutexes)[lockPath];
    if (!mutex) mutex = std::make_unique<std::mutex>();
    return *mutex;
}

// Whether the open file is still the one at the path (its holder may have removed it meanwhile).
bool isAtPath(int fd, const std::string& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

FileLock::FileLock(const std::string& lockPath) : path_(lockPath), threadLock_(threadMutexFor(lockPath)) {
    for (;;) {
        fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            error_ = "cannot open the lock file " + lockPath + ": " + std::strerror(errno);
            return;
        }
        int locked;
        do {
            locked = ::flock(fd_, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            error_ = "cannot lock " + lockPath + ": " + std::strerror(errno);
            ::close(fd_);
            fd_ = -1;
            return;
        }
        if (isAtPath(fd_, lockPath)) return;
        ::close(fd_);  // removed while we waited: lock the file at the path now
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor of the open file releases the flock
}

bool FileLock::removeLockFile() const {
    if (fd_ < 0) return false;  // not ours to remove: another process may hold it
    return ::unlink(path_.c_str()) == 0 || errno == ENOENT;
}

std::string FileLock::besideFile(const std::string& path) { return path + ".lock"; }

}  // namespace platform

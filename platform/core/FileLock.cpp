#include "platform/core/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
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

}  // namespace

FileLock::FileLock(const std::string& lockPath) : threadLock_(threadMutexFor(lockPath)) {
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
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor of the open file releases the flock
}

std::string FileLock::besideFile(const std::string& path) { return path + ".lock"; }

}  // namespace platform

#include "engine/DaemonLock.h"

#include "platform/core/Env.h"
#include "platform/core/Paths.h"
#include "platform/core/UserRuntimeFolder.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

std::string DaemonLock::fileNameFor(const std::string& display) {
    std::string key = display.empty() ? "none" : display;
    for (char& c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) c = '_';
    }
    return "norva-engine-" + key + ".lock";
}

platform::Result<std::string> DaemonLock::pathForThisDisplay() {
    const platform::Result<std::string> folder = platform::UserRuntimeFolder::prepare();
    if (!folder) return platform::Failure{folder.error()};
    return platform::Paths::join(*folder, fileNameFor(platform::Env::get("DISPLAY").value_or("")));
}

DaemonLock::DaemonLock() {
    const platform::Result<std::string> path = pathForThisDisplay();
    if (!path) {
        error_ = path.error();
        return;
    }
    path_ = *path;
    const int descriptor = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        error_ = "cannot open the lock file " + path_ + ": " + std::strerror(errno);
        return;
    }
    struct stat file {};
    if (::fstat(descriptor, &file) != 0) error_ = "cannot read the lock file " + path_ + ": " + std::strerror(errno);
    else if (file.st_uid != ::getuid())
        error_ = "the lock file " + path_ + " belongs to user " + std::to_string(file.st_uid);
    if (!error_.empty()) {
        ::close(descriptor);
        return;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int lockError = errno;
        if (lockError == EWOULDBLOCK) heldByAnother_ = true;
        else error_ = "cannot lock the file " + path_ + ": " + std::strerror(lockError);
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
}

DaemonLock::~DaemonLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace engine

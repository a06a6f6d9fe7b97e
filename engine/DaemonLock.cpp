#include "engine/DaemonLock.h"

#include "platform/core/Paths.h"

#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string DaemonLock::pathFor(const std::string& display) {
    std::string key = display.empty() ? "none" : display;
    for (char& c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) c = '_';
    }
    std::string folder = environment("XDG_RUNTIME_DIR");
    if (folder.empty() || folder.front() != '/') folder = "/tmp";
    return platform::Paths::join(folder, "norva-engine-" + key + ".lock");
}

DaemonLock::DaemonLock() : path_(pathFor(environment("DISPLAY"))) {
    const int descriptor = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) return;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
}

DaemonLock::~DaemonLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace engine

#pragma once
// One daemon per X display: an exclusive lock (flock) on "norva-engine-<display>.lock" in
// $XDG_RUNTIME_DIR (in "/tmp" when that is unset or not an absolute path), held for the life of
// the object. <display> is $DISPLAY with every character but letters, digits, ".", "_" and "-"
// written as "_" ("none" when unset).
#include <string>

namespace engine {

class DaemonLock {
public:
    DaemonLock();
    ~DaemonLock();
    DaemonLock(const DaemonLock&) = delete;
    DaemonLock& operator=(const DaemonLock&) = delete;

    // False when another process holds it or the file cannot be opened.
    bool isHeld() const { return descriptor_ >= 0; }
    const std::string& path() const { return path_; }

    static std::string pathFor(const std::string& display);

private:
    std::string path_;
    int descriptor_ = -1;
};

}  // namespace engine

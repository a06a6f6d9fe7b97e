#pragma once
// One daemon per X display: an exclusive lock (flock) on "norva-engine-<display>.lock" in the
// user's runtime folder (platform/core/UserRuntimeFolder.h, the folder of the single-instance
// socket), held for the life of the object. <display> is $DISPLAY with every character but letters,
// digits, ".", "_" and "-" written as "_" ("none" when unset).
//
// No other user can put a file in that folder, so a lock held there is held by a process of this
// user: the daemon of this display. A lock file that is a symbolic link, or that is not this user's,
// is never taken for one: it is a failure, with the reason, as is a user without a runtime folder.
#include "platform/core/Result.h"

#include <string>

namespace engine {

class DaemonLock {
public:
    DaemonLock();
    ~DaemonLock();
    DaemonLock(const DaemonLock&) = delete;
    DaemonLock& operator=(const DaemonLock&) = delete;

    // This object holds the lock.
    bool isHeld() const { return descriptor_ >= 0; }
    // Another process of this user holds it: this display's daemon runs.
    bool isHeldByAnother() const { return heldByAnother_; }
    // Neither: why the lock could not be taken (one sentence with the path and the reason).
    const std::string& error() const { return error_; }
    // The lock file; empty when the user has no runtime folder.
    const std::string& path() const { return path_; }

    // The lock file's name for `display`.
    static std::string fileNameFor(const std::string& display);
    // The lock file for $DISPLAY in the user's runtime folder, which is made when missing.
    static platform::Result<std::string> pathForThisDisplay();

private:
    std::string path_;
    int descriptor_ = -1;
    bool heldByAnother_ = false;
    std::string error_;
};

}  // namespace engine

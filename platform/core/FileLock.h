#pragma once
// An exclusive lock for a file that is replaced whole (written to a temporary file and renamed),
// held on a lock file of its own beside it, since a lock on the replaced file would go with it.
//
// Taking it blocks until the caller holds it against the other threads of this process (one mutex
// per lock path) and against other processes (flock on the lock file, which is created with mode
// 0600 when absent and never followed when it is a symbolic link). The lock file stays when the
// lock is released, unless its holder removes it along with a file that is gone for good: a taker
// that was waiting on the removed lock file finds it no longer at its path and locks the one there
// now, so two holders never lock two different files. Readers need no lock: they see the old or the
// new file whole.
#include <mutex>
#include <string>

namespace platform {

class FileLock {
public:
    explicit FileLock(const std::string& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the lock file could not be opened or locked: then only the threads of this
    // process are kept apart, and error() says why, with the path.
    bool holdsFileLock() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

    // Removes the lock file while holding it; true when none is left at its path. False without the
    // file lock, which leaves the file alone.
    bool removeLockFile() const;

    // "<path>.lock": where the lock of a file replaced by rename lives.
    static std::string besideFile(const std::string& path);

private:
    std::string path_;
    std::unique_lock<std::mutex> threadLock_;
    int fd_ = -1;
    std::string error_;
};

}  // namespace platform

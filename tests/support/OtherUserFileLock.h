#pragma once
// A process of another user (nobody, uid 65534) holding an exclusive lock (flock) on a file, as a
// stranger that took the name of a lock first: it opens the file (creating it with mode 0600 when
// missing, never through a symbolic link), locks it and holds the lock until the test stops it.
// Only root may start a process as another user: elsewhere it reports that it could not start.
#include "tests/support/OtherUserProcess.h"

#include <sys/types.h>

#include <string>

namespace testsupport {

class OtherUserFileLock {
public:
    static constexpr uid_t kUser = OtherUserProcess::kUser;

    // Locks `path`, whose folder must let that user open or create the file.
    explicit OtherUserFileLock(const std::string& path);
    OtherUserFileLock(const OtherUserFileLock&) = delete;
    OtherUserFileLock& operator=(const OtherUserFileLock&) = delete;

    // Empty while it holds the lock; otherwise why it does not.
    const std::string& failure() const { return failure_; }

private:
    OtherUserProcess process_;
    std::string failure_;
};

}  // namespace testsupport

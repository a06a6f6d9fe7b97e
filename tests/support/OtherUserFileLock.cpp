#include "tests/support/OtherUserFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {

namespace {

// The job of the process of the other user (only system calls): locks the file at `context` and
// holds the lock until `stop` is closed (by the test, or as the test ends).
void holdLock(const void* context, int stop, int report) {
    const int file = ::open(static_cast<const char*>(context), O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
    if (file < 0 || ::flock(file, LOCK_EX | LOCK_NB) != 0) OtherUserProcess::failStart(report, errno);
    OtherUserProcess::reportStarted(report);
    char byte;
    while (::read(stop, &byte, 1) < 0 && errno == EINTR) {
    }
}

}  // namespace

OtherUserFileLock::OtherUserFileLock(const std::string& path) {
    failure_ = process_.start(holdLock, path.c_str(), "lock holder", "lock " + path);
}

}  // namespace testsupport

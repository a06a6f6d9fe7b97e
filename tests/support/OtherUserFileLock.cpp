#include "tests/support/OtherUserFileLock.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace testsupport {

namespace {

constexpr int kStartWaitMilliseconds = 30000;

// The forked child: only system calls from here on. Reports 0 once it holds the lock (or the errno
// of the step that failed), then holds it until `stop` is closed (by the test, or as the test ends).
[[noreturn]] void lockAsOtherUser(const char* path, int stop, int report) {
    const unsigned low = static_cast<unsigned>(std::min(stop, report));
    const unsigned high = static_cast<unsigned>(std::max(stop, report));
    if (low > 3) ::close_range(3, low - 1, 0);
    if (high > low + 1) ::close_range(low + 1, high - 1, 0);
    ::close_range(high + 1, ~0U, 0);
    const auto fail = [report](int error) {
        (void)!::write(report, &error, sizeof error);
        ::_exit(1);
    };
    if (::setgroups(0, nullptr) != 0 || ::setgid(OtherUserFileLock::kUser) != 0 ||
        ::setuid(OtherUserFileLock::kUser) != 0)
        fail(errno);
    const int file = ::open(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
    if (file < 0 || ::flock(file, LOCK_EX | LOCK_NB) != 0) fail(errno);
    const int holding = 0;
    (void)!::write(report, &holding, sizeof holding);
    char byte;
    while (::read(stop, &byte, 1) < 0 && errno == EINTR) {
    }
    ::_exit(0);
}

}  // namespace

OtherUserFileLock::OtherUserFileLock(const std::string& path) {
    int stopPipe[2];
    int reportPipe[2];
    if (::pipe2(stopPipe, O_CLOEXEC) != 0 || ::pipe2(reportPipe, O_CLOEXEC) != 0) {
        failure_ = std::string("cannot make a pipe: ") + std::strerror(errno);
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(stopPipe[1]);
        ::close(reportPipe[0]);
        lockAsOtherUser(path.c_str(), stopPipe[0], reportPipe[1]);
    }
    ::close(stopPipe[0]);
    ::close(reportPipe[1]);
    stop_ = stopPipe[1];
    pollfd waiting{reportPipe[0], POLLIN, 0};
    int status = -1;
    int ready;
    do {
        ready = ::poll(&waiting, 1, kStartWaitMilliseconds);
    } while (ready < 0 && errno == EINTR);
    if (pid_ < 0 || ready <= 0 || ::read(reportPipe[0], &status, sizeof status) != sizeof status)
        failure_ = "the lock holder of user " + std::to_string(kUser) + " did not start";
    else if (status != 0)
        failure_ = "user " + std::to_string(kUser) + " cannot lock " + path + ": " + std::strerror(status);
    ::close(reportPipe[0]);
}

OtherUserFileLock::~OtherUserFileLock() {
    if (stop_ >= 0) ::close(stop_);
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);  // ended already unless it hung; reaped either way
        ::waitpid(pid_, nullptr, 0);
    }
}

}  // namespace testsupport

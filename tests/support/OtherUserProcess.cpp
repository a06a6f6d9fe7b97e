#include "tests/support/OtherUserProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace testsupport {

namespace {

constexpr int kWaitMilliseconds = 30000;

// Closes every descriptor but the standard ones and the two pipes, so the child holds nothing of
// the test's open.
void keepOnly(int stop, int report) {
    const unsigned low = static_cast<unsigned>(std::min(stop, report));
    const unsigned high = static_cast<unsigned>(std::max(stop, report));
    if (low > 3) ::close_range(3, low - 1, 0);
    if (high > low + 1) ::close_range(low + 1, high - 1, 0);
    ::close_range(high + 1, ~0U, 0);
}

// The forked child: only system calls from here on.
[[noreturn]] void runAsOtherUser(OtherUserProcess::Job job, const void* context, int stop, int report) {
    keepOnly(stop, report);
    if (::setgroups(0, nullptr) != 0 || ::setgid(OtherUserProcess::kUser) != 0 ||
        ::setuid(OtherUserProcess::kUser) != 0)
        OtherUserProcess::failStart(report, errno);
    job(context, stop, report);
    ::_exit(0);
}

}  // namespace

bool readableSoon(int fd) {
    pollfd waiting{fd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&waiting, 1, kWaitMilliseconds);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

void OtherUserProcess::reportStarted(int report) {
    const int started = 0;
    (void)!::write(report, &started, sizeof started);
}

void OtherUserProcess::failStart(int report, int error) {
    (void)!::write(report, &error, sizeof error);
    ::_exit(1);
}

std::string OtherUserProcess::start(Job job, const void* context, const std::string& role, const std::string& task) {
    int stopPipe[2];
    int reportPipe[2];
    if (::pipe2(stopPipe, O_CLOEXEC) != 0 || ::pipe2(reportPipe, O_CLOEXEC) != 0)
        return std::string("cannot make a pipe: ") + std::strerror(errno);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(stopPipe[1]);
        ::close(reportPipe[0]);
        runAsOtherUser(job, context, stopPipe[0], reportPipe[1]);
    }
    ::close(stopPipe[0]);
    ::close(reportPipe[1]);
    stop_ = stopPipe[1];
    report_ = reportPipe[0];
    int status = -1;
    if (pid_ < 0 || !readableSoon(report_) || ::read(report_, &status, sizeof status) != sizeof status)
        return "the " + role + " of user " + std::to_string(kUser) + " did not start";
    if (status != 0) return "user " + std::to_string(kUser) + " cannot " + task + ": " + std::strerror(status);
    return {};
}

void OtherUserProcess::stop() {
    if (stop_ >= 0) ::close(stop_);
    stop_ = -1;
}

void OtherUserProcess::end() {
    stop();
    if (report_ >= 0) ::close(report_);
    report_ = -1;
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);  // ended already unless it hung; reaped either way
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

}  // namespace testsupport

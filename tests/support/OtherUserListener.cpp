#include "tests/support/OtherUserListener.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace testsupport {

namespace {

constexpr int kWaitMilliseconds = 30000;

// Whether `fd` has something to read (or its end) within the wait.
bool readable(int fd) {
    pollfd waiting{fd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&waiting, 1, kWaitMilliseconds);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// Closes every descriptor but the standard ones and the two pipes, so the listener holds nothing of
// the test's open.
void keepOnly(int stop, int report) {
    const unsigned low = static_cast<unsigned>(std::min(stop, report));
    const unsigned high = static_cast<unsigned>(std::max(stop, report));
    if (low > 3) ::close_range(3, low - 1, 0);
    if (high > low + 1) ::close_range(low + 1, high - 1, 0);
    ::close_range(high + 1, ~0U, 0);
}

// The forked child: only system calls from here on. Reports 0 once it listens (or the errno of the
// step that failed), then what each connection sends, until `stop` is closed (by the test, or as
// the test ends).
[[noreturn]] void listenAsOtherUser(const sockaddr_un& address, int stop, int report) {
    keepOnly(stop, report);
    const auto fail = [report](int error) {
        (void)!::write(report, &error, sizeof error);
        ::_exit(1);
    };
    if (::setgroups(0, nullptr) != 0 || ::setgid(OtherUserListener::kUser) != 0 ||
        ::setuid(OtherUserListener::kUser) != 0)
        fail(errno);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0)
        fail(errno);
    const int listening = 0;
    (void)!::write(report, &listening, sizeof listening);
    for (;;) {
        pollfd waiting[2] = {{listener, POLLIN, 0}, {stop, POLLIN, 0}};
        if (::poll(waiting, 2, -1) < 0) {
            if (errno == EINTR) continue;
            ::_exit(2);
        }
        if (waiting[0].revents & POLLIN) {
            const int connection = ::accept(listener, nullptr, nullptr);
            char bytes[4096];
            ssize_t count;
            while (connection >= 0 && readable(connection) && (count = ::read(connection, bytes, sizeof bytes)) > 0)
                (void)!::write(report, bytes, static_cast<size_t>(count));
            if (connection >= 0) ::close(connection);
        } else if (waiting[1].revents != 0) {
            ::_exit(0);
        }
    }
}

}  // namespace

OtherUserListener::OtherUserListener(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        failure_ = "the path " + path + " does not fit a socket address";
        return;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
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
        listenAsOtherUser(address, stopPipe[0], reportPipe[1]);
    }
    ::close(stopPipe[0]);
    ::close(reportPipe[1]);
    stop_ = stopPipe[1];
    report_ = reportPipe[0];
    int status = -1;
    if (pid_ < 0 || !readable(report_) || ::read(report_, &status, sizeof status) != sizeof status)
        failure_ = "the listener of user " + std::to_string(kUser) + " did not start";
    else if (status != 0)
        failure_ = "user " + std::to_string(kUser) + " cannot listen on " + path + ": " + std::strerror(status);
}

OtherUserListener::~OtherUserListener() { stopAndTakeReceived(); }

std::string OtherUserListener::stopAndTakeReceived() {
    if (stop_ >= 0) ::close(stop_);
    stop_ = -1;
    std::string received;
    char bytes[4096];
    ssize_t count;
    while (report_ >= 0 && readable(report_) && (count = ::read(report_, bytes, sizeof bytes)) > 0)
        received.append(bytes, static_cast<std::size_t>(count));
    if (report_ >= 0) ::close(report_);
    report_ = -1;
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);  // ended already unless it hung; reaped either way
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    return received;
}

}  // namespace testsupport

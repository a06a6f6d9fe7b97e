#include "tests/support/OtherUserListener.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testsupport {

namespace {

// The job of the process of the other user (only system calls): listens at the address at
// `context`, then reports what each connection sends, until `stop` is closed (by the test, or as
// the test ends).
void listenAndPassOnWhatIsSent(const void* context, int stop, int report) {
    const sockaddr_un& address = *static_cast<const sockaddr_un*>(context);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0)
        OtherUserProcess::failStart(report, errno);
    OtherUserProcess::reportStarted(report);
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
            while (connection >= 0 && readableSoon(connection) && (count = ::read(connection, bytes, sizeof bytes)) > 0)
                (void)!::write(report, bytes, static_cast<size_t>(count));
            if (connection >= 0) ::close(connection);
        } else if (waiting[1].revents != 0) {
            return;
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
    failure_ = process_.start(listenAndPassOnWhatIsSent, &address, "listener", "listen on " + path);
}

OtherUserListener::~OtherUserListener() { stopAndTakeReceived(); }

std::string OtherUserListener::stopAndTakeReceived() {
    process_.stop();
    std::string received;
    char bytes[4096];
    ssize_t count;
    const int report = process_.report();
    while (report >= 0 && readableSoon(report) && (count = ::read(report, bytes, sizeof bytes)) > 0)
        received.append(bytes, static_cast<std::size_t>(count));
    process_.end();
    return received;
}

}  // namespace testsupport

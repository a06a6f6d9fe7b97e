#pragma once
// The few calls of a local (AF_UNIX) stream socket: listening on a file readable and writable by
// its owner only, accepting, connecting with a bounded wait, telling who is at the other end and
// sending with a bounded wait. Every descriptor is close-on-exec and owned by a UniqueFd.
#include "platform/core/Result.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A file descriptor, closed when this goes or is reset.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    explicit operator bool() const { return valid(); }
    void reset();
    int release();  // hands the descriptor over without closing it

private:
    int fd_ = -1;
};

namespace UnixSocket {

enum class ListenError { None, AddressInUse, Other };

// A non-blocking socket listening on `path`. The socket's mode is set to 0600 before bind (the file
// takes it) and the file is checked afterwards: a file that others could open or that is not this
// user's is removed and refused. `error` (optional) tells a path already taken from other failures.
Result<UniqueFd> listen(const std::string& path, ListenError* error = nullptr);

// One pending connection of a listening socket, non-blocking; invalid when none is pending (or
// accept failed; errno tells which).
UniqueFd accept(int listener);

// A blocking socket connected to `path`, waiting at most `timeoutSeconds` for the listener to take
// the connection; invalid when nothing answers in time.
UniqueFd connect(const std::string& path, double timeoutSeconds);

// The process at the other end of a connected socket, as the kernel recorded it (SO_PEERCRED):
// for an accepted connection the one that connected, for a connecting socket the one that listens.
struct Peer {
    uid_t user;
    pid_t pid;
};
// Nothing when it cannot be read.
std::optional<Peer> peerOf(int fd);

// Writes all of `bytes` to a blocking socket, waiting at most `timeoutSeconds` for room at each
// write; never raises SIGPIPE. The failure names `path` and the reason.
Status sendAll(int fd, std::string_view bytes, double timeoutSeconds, const std::string& path);

}  // namespace UnixSocket
}  // namespace platform

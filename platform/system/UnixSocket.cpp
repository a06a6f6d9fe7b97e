#include "platform/system/UnixSocket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace platform {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

void UniqueFd::reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int UniqueFd::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

namespace UnixSocket {

namespace {

std::optional<sockaddr_un> addressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path || path.find('\0') != std::string::npos)
        return std::nullopt;
    std::memcpy(address.sun_path, path.data(), path.size());
    return address;
}

const sockaddr* asSockaddr(const sockaddr_un& address) { return reinterpret_cast<const sockaddr*>(&address); }

Failure failure(const std::string& what, const std::string& path, int error) {
    return Failure{"cannot " + what + " " + path + ": " + std::strerror(error)};
}

bool setSendTimeout(int fd, double seconds) {
    timeval timeout{};
    timeout.tv_sec = static_cast<time_t>(seconds);
    timeout.tv_usec = static_cast<suseconds_t>(std::lround((seconds - std::floor(seconds)) * 1e6));
    return ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) == 0;
}

}  // namespace

Result<UniqueFd> listen(const std::string& path, ListenError* error) {
    if (error) *error = ListenError::Other;
    const std::optional<sockaddr_un> address = addressOf(path);
    if (!address) return Failure{"cannot listen on " + path + ": the path does not fit a socket address"};
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket) return failure("create a socket for", path, errno);
    // The file bind creates takes the socket's mode (less the umask).
    if (::fchmod(socket.get(), S_IRUSR | S_IWUSR) != 0) return failure("restrict the socket for", path, errno);
    if (::bind(socket.get(), asSockaddr(*address), sizeof *address) != 0) {
        const int bindError = errno;
        if (error && bindError == EADDRINUSE) *error = ListenError::AddressInUse;
        return failure("bind", path, bindError);
    }
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return failure("check the socket file", path, errno);
    if (!S_ISSOCK(info.st_mode) || (info.st_mode & 077) != 0 || info.st_uid != ::getuid()) {
        ::unlink(path.c_str());
        return Failure{"cannot listen on " + path + ": the socket file is open to other users"};
    }
    if (::listen(socket.get(), SOMAXCONN) != 0) {
        const int listenError = errno;
        ::unlink(path.c_str());
        return failure("listen on", path, listenError);
    }
    if (error) *error = ListenError::None;
    return socket;
}

UniqueFd accept(int listener) {
    int fd;
    do {
        fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    return UniqueFd(fd);
}

UniqueFd connect(const std::string& path, double timeoutSeconds) {
    const std::optional<sockaddr_un> address = addressOf(path);
    if (!address) return {};
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // A connect to a listener whose queue is full waits for room at most the send timeout.
    if (!socket || !setSendTimeout(socket.get(), timeoutSeconds)) return {};
    int result;
    do {
        result = ::connect(socket.get(), asSockaddr(*address), sizeof *address);
    } while (result != 0 && errno == EINTR);
    if (result != 0) return {};
    return socket;
}

std::optional<Peer> peerOf(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return std::nullopt;
    return Peer{credentials.uid, credentials.pid};
}

Status sendAll(int fd, std::string_view bytes, double timeoutSeconds, const std::string& path) {
    if (!setSendTimeout(fd, timeoutSeconds)) return failure("send to", path, errno);
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0) return failure("send to", path, errno == EAGAIN ? ETIMEDOUT : errno);
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return {};
}

}  // namespace UnixSocket
}  // namespace platform

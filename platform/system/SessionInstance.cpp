#include "platform/system/SessionInstance.h"

#include "platform/system/SingleInstance.h"

#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace platform {

std::optional<SessionInstance> SessionInstance::connect(const std::string& name) {
    const std::string path = SingleInstance::socketPath(name);
    UniqueFd socket = UnixSocket::connect(path, kConnectTimeoutSeconds);
    if (!socket) return std::nullopt;
    const std::optional<UnixSocket::Peer> listener = UnixSocket::peerOf(socket.get());
    if (!listener || listener->user != ::getuid() || listener->pid <= 0) return std::nullopt;
    return SessionInstance(path, std::move(socket), listener->pid);
}

SessionInstance::SessionInstance(std::string path, UniqueFd socket, pid_t pid)
    : path_(std::move(path)), socket_(std::move(socket)), pid_(pid) {}

Status SessionInstance::tell(const std::string& message) {
    if (message.size() > SingleInstance::kMaxMessageBytes || message.find('\n') != std::string::npos)
        return Failure{"cannot send to " + path_ + ": a message must be one line of at most " +
                       std::to_string(SingleInstance::kMaxMessageBytes) + " bytes"};
    const Status sent = UnixSocket::sendAll(socket_.get(), message + '\n', kSendTimeoutSeconds, path_);
    ::shutdown(socket_.get(), SHUT_WR);
    return sent;
}

}  // namespace platform

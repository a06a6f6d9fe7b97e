#pragma once
// The copy of a program that holds a single-instance claim (SingleInstance.h) in this session,
// seen from another process of the same user: the process listening on the claim's socket in this
// session's runtime folder, found as the peer of a connection to that socket (SO_PEERCRED), and
// told a message over the same connection. Copies of other sessions listen in other runtime
// folders and are never reached; processes that do not listen are never reached either.
#include "platform/core/Result.h"
#include "platform/system/UnixSocket.h"

#include <sys/types.h>

#include <optional>
#include <string>

namespace platform {

class SessionInstance {
public:
    static constexpr double kConnectTimeoutSeconds = 1.0;
    static constexpr double kSendTimeoutSeconds = 2.0;

    // Connects to the socket of `name` (SingleInstance::socketPath) and reads who listens on it.
    // Nothing when nothing answers within kConnectTimeoutSeconds, or when the listener's user or
    // pid cannot be read or it is another user's.
    static std::optional<SessionInstance> connect(const std::string& name);

    // The listening process: the one that started listening on the socket.
    pid_t pid() const { return pid_; }

    // Sends one message (a line without '\n', at most SingleInstance::kMaxMessageBytes) as the last
    // of this connection: the sending side is closed after it, so the listener reads it at once.
    // The failure names the socket and the reason.
    Status tell(const std::string& message);

private:
    SessionInstance(std::string path, UniqueFd socket, pid_t pid);

    std::string path_;
    UniqueFd socket_;
    pid_t pid_;
};

}  // namespace platform

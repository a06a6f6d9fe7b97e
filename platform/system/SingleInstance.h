#pragma once
// One running copy of a program per user. The first copy listens on a local socket whose name
// holds the user id, in $XDG_RUNTIME_DIR (the temporary folder when that is unset), readable and
// writable by the user only; a later copy connects to it, hands over its messages and ends.
//
// A connection carries messages as lines ending in '\n'. Each message is at most kMaxMessageBytes
// and must be complete within kMessageDeadlineSeconds of the connection (or of the message before
// it); otherwise it is dropped and the connection closed. A connection from a process of another
// user is closed before anything is read. A socket file that nothing answers on (left by a copy
// that crashed) is replaced, but only after a connect to it has failed.
//
// At most kMaxConnections are open at once: a new connection beyond them closes the oldest one that
// has sent nothing yet (the oldest of all when each has sent something). When accepting fails for
// want of descriptors or memory (or any reason but "nothing pending"), accepting pauses for
// kAcceptPauseSeconds instead of retrying at once.
#include "platform/core/Clock.h"
#include "platform/system/UnixSocket.h"

#include <QByteArray>
#include <QObject>

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSocketNotifier;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t kMaxMessageBytes = 64u * 1024u;
    static constexpr double kMessageDeadlineSeconds = 2.0;
    static constexpr std::size_t kMaxConnections = 32;
    static constexpr double kAcceptPauseSeconds = 0.15;

    // The user id of the process at the other end of a connection (by its socket descriptor);
    // nothing when it cannot be read. Tests pass their own to stand in for another user.
    using PeerUser = std::function<std::optional<uid_t>(qintptr socketDescriptor)>;
    // Takes one pending connection of the listening socket (UnixSocket::accept's contract). Tests
    // pass their own to count the calls or to fail them.
    using Accept = std::function<UniqueFd(int listener)>;

    // What a test may stand in for; empty members take the real calls.
    struct Seams {
        PeerUser peerUser;
        Accept accept;
    };

    // The socket's full path for `name`: "<folder>/<name>-<uid>" (folder as above).
    static std::string socketPath(const std::string& name);

    // Claims `name` for this process: when a copy already listens, sends it `messages` (each one
    // line, no '\n' inside), sets *forwarded to true and returns nothing. Otherwise listens and
    // returns the instance (*forwarded false); messages arrive through messageReceived. When it can
    // neither forward nor listen, it returns an instance that does not listen (and logs why), so the
    // program still runs. Call it on the main thread, after the Qt application exists.
    static std::unique_ptr<SingleInstance> claimOrForward(const std::string& name,
                                                          const std::vector<std::string>& messages,
                                                          bool* forwarded, Seams seams = {});

    ~SingleInstance() override;

    bool isListening() const;
    // Connections open now (each at most until its deadline).
    std::size_t connectionCount() const { return connections_.size(); }
    // Stops listening and removes the socket file, so another copy can take over (the app does so
    // before it starts a moved copy of itself).
    void release();

signals:
    // One complete message, on the main thread, in the order it arrived.
    void messageReceived(const QByteArray& message);

private:
    class Connection;

    SingleInstance(std::string path, Seams seams);
    bool listen();
    void acceptConnections();
    bool isFromThisUser(int socket) const;
    void admit(UniqueFd socket);
    void pauseAccepting(int acceptError);
    void forget(const Connection* connection);

    std::string path_;
    Seams seams_;
    UniqueFd listener_;
    QSocketNotifier* accepting_ = nullptr;
    std::vector<Connection*> connections_;  // oldest first; each removes itself when it closes
    WorkHandle resumeAccepting_;
    bool reportedFull_ = false;     // logged once for each stretch at the connection cap
    bool reportedFailure_ = false;  // logged once for each stretch of failing accepts
};

// The user id of the peer of a local socket, read with SO_PEERCRED; nothing when it cannot be read.
std::optional<uid_t> peerUserOfSocket(qintptr socketDescriptor);

}  // namespace platform

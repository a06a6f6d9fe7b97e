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

    // The user id of the process at the other end of a connection (by its socket descriptor);
    // nothing when it cannot be read. Tests pass their own to stand in for another user.
    using PeerUser = std::function<std::optional<uid_t>(qintptr socketDescriptor)>;

    // The socket's full path for `name`: "<folder>/<name>-<uid>" (folder as above).
    static std::string socketPath(const std::string& name);

    // Claims `name` for this process: when a copy already listens, sends it `messages` (each one
    // line, no '\n' inside), sets *forwarded to true and returns nothing. Otherwise listens and
    // returns the instance (*forwarded false); messages arrive through messageReceived. When it can
    // neither forward nor listen, it returns an instance that does not listen (and logs why), so the
    // program still runs. Call it on the main thread, after the Qt application exists.
    static std::unique_ptr<SingleInstance> claimOrForward(const std::string& name,
                                                          const std::vector<std::string>& messages,
                                                          bool* forwarded, PeerUser peerUser = {});

    ~SingleInstance() override;

    bool isListening() const;
    // Stops listening and removes the socket file, so another copy can take over (the app does so
    // before it starts a moved copy of itself).
    void release();

signals:
    // One complete message, on the main thread, in the order it arrived.
    void messageReceived(const QByteArray& message);

private:
    class Connection;

    SingleInstance(std::string path, PeerUser peerUser);
    bool listen();
    void acceptConnections();

    std::string path_;
    PeerUser peerUser_;
    UniqueFd listener_;
    QSocketNotifier* accepting_ = nullptr;
};

// The user id of the peer of a local socket, read with SO_PEERCRED; nothing when it cannot be read.
std::optional<uid_t> peerUserOfSocket(qintptr socketDescriptor);

}  // namespace platform

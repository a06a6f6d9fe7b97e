#pragma once
// One running copy of a program per user. The first copy listens on a local socket whose name
// holds the user id, readable and writable by the user only, in the user's runtime folder
// (platform/core/UserRuntimeFolder.h: $XDG_RUNTIME_DIR or else the user's session folder, each
// when it is the user's own, else a folder of the user's own that no other user can take: in the
// temporary folder, or under the home when another user took that name first). A later copy
// connects to it and, when the listener is a process of this user, hands over its messages and ends.
//
// A copy that finds the socket held by another user's process, or that has no runtime folder (each
// place refused, with the reason), hands nothing over: it logs one line saying why and runs as a
// copy that does not listen.
//
// A connection carries messages as lines ending in '\n'. Each message is at most kMaxMessageBytes
// and must be complete within kMessageDeadlineSeconds of the connection (or of the message before
// it): a connection that sends nothing, or too slowly, is closed then. What waits in a connection
// is read before its deadline judges it, so bytes that waited while the main thread was busy are
// never lost to the deadline. A message too long is dropped with its connection; what a connection
// sent before it was closed is still handed on. A connection from a process of another user is
// closed before anything is read. A socket file that nothing answers on (left by a copy that
// crashed) is replaced, but only after a connect to it has failed.
//
// Messages are handed on in the order their connections were accepted, each connection's in the
// order sent: a connection's messages wait until every connection accepted before it has ended and
// been handed on. At most kMaxConnections are taken at once (open, or closed with messages not yet
// handed on); beyond them accepting stops and new connections wait in the socket's queue, never
// closed to make room, until one of those taken is done. A connection stops being read (and its
// deadline waits) while it holds kMaxMessageBytes of messages not yet handed on. When accepting
// fails for want of descriptors or memory (or any reason but "nothing pending"), accepting pauses
// for kAcceptPauseSeconds instead of retrying at once. The deadlines and the pause run on the
// layer's Clock.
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

    // The user id of the process at the other end of an accepted connection (by its socket
    // descriptor); nothing when it cannot be read. Tests pass their own to stand in for another user.
    using PeerUser = std::function<std::optional<uid_t>(qintptr socketDescriptor)>;
    // Takes one pending connection of the listening socket (UnixSocket::accept's contract). Tests
    // pass their own to count the calls or to fail them.
    using Accept = std::function<UniqueFd(int listener)>;

    // What a test may stand in for; empty members take the real calls.
    struct Seams {
        PeerUser peerUser;
        Accept accept;
    };

    // The socket's full path for `name`: "<runtime folder>/<name>-<uid>", the folder made ready as
    // above; empty when the user has no runtime folder. `name` and "-<uid>" together take at most
    // UserRuntimeFolder::kMaxSocketNameBytes.
    static std::string socketPath(const std::string& name);

    // Claims `name` for this process: when a copy of this user already listens, sends it `messages`
    // (each one line, no '\n' inside), sets *forwarded to true and returns nothing. Otherwise listens
    // and returns the instance (*forwarded false); messages arrive through messageReceived. When it
    // can neither forward nor listen (the socket is another user's, there is no runtime folder,
    // or listening fails), it returns an instance that does not listen (and logs why), so the program
    // still runs. Call it on the main thread, after the Qt application exists.
    static std::unique_ptr<SingleInstance> claimOrForward(const std::string& name,
                                                          const std::vector<std::string>& messages,
                                                          bool* forwarded, Seams seams = {});

    ~SingleInstance() override;

    bool isListening() const;
    // Connections taken now: open (each at most until its deadline), or closed with messages not yet
    // handed on. Never more than kMaxConnections.
    std::size_t connectionCount() const { return connections_.size(); }
    // Stops listening and removes the socket file, so another copy can take over (the app does so
    // before it starts a moved copy of itself).
    void release();

signals:
    // One complete message, on the main thread, in the order above. A receiver may spin the event
    // loop (later messages wait until it returns) or destroy the instance.
    void messageReceived(const QByteArray& message);

private:
    class Connection;

    SingleInstance(std::string path, Seams seams);
    bool listen();
    void acceptConnections();
    bool isFromThisUser(int socket) const;
    void waitForRoom();
    void pauseAccepting(int acceptError);
    void resumeAccepting();
    // Hands on what the oldest connections hold, in order, and lets go of those that are done.
    void handOnMessages();

    std::string path_;
    Seams seams_;
    UniqueFd listener_;
    QSocketNotifier* accepting_ = nullptr;
    std::vector<Connection*> connections_;  // in the order accepted; handOnMessages lets go of them
    WorkHandle acceptPause_;
    bool handingOn_ = false;        // a receiver of a message is running
    bool reportedFull_ = false;     // logged once for each stretch of connections waiting at the cap
    bool reportedFailure_ = false;  // logged once for each stretch of failing accepts
};

}  // namespace platform

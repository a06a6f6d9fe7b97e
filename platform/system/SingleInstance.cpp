#include "platform/system/SingleInstance.h"

#include "platform/core/Clock.h"
#include "platform/core/FileLock.h"
#include "platform/core/Log.h"
#include "platform/core/UserRuntimeFolder.h"

#include <QPointer>
#include <QSocketNotifier>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>

namespace platform {

namespace {

constexpr double kConnectTimeoutSeconds = 1.0;
constexpr double kSendTimeoutSeconds = 2.0;
constexpr std::size_t kReadChunkBytes = SingleInstance::kMaxMessageBytes;
const std::string kTooLong =
    "a message is longer than " + std::to_string(SingleInstance::kMaxMessageBytes) + " bytes";

const Logger& log() {
    static const Logger logger("com.norvaworks.savers.platform", "single-instance");
    return logger;
}

// The socket of `name` in the user's runtime folder `folder`.
std::string socketIn(const std::string& folder, const std::string& name) {
    return folder + "/" + name + "-" + std::to_string(::getuid());
}

std::optional<uid_t> peerUserOf(qintptr socket) {
    const std::optional<UnixSocket::Peer> peer = UnixSocket::peerOf(static_cast<int>(socket));
    if (!peer) return std::nullopt;
    return peer->user;
}

bool isSendable(const std::string& message) {
    return message.size() <= SingleInstance::kMaxMessageBytes && message.find('\n') == std::string::npos;
}

enum class Forwarding { nobodyListens, handedOver, listenerOfAnotherUser };

// Hands the messages to the copy listening on the socket when it is this user's. A listener of
// another user gets nothing: that is logged, and this copy then neither forwards nor listens.
Forwarding forwardTo(const std::string& path, const std::vector<std::string>& messages) {
    const UniqueFd socket = UnixSocket::connect(path, kConnectTimeoutSeconds);
    if (!socket) return Forwarding::nobodyListens;
    const std::optional<UnixSocket::Peer> listener = UnixSocket::peerOf(socket.get());
    if (!listener || listener->user != ::getuid()) {
        const std::string holder =
            listener ? "user " + std::to_string(listener->user) : std::string("a process whose user cannot be read");
        log().error("single instance: %{public}s is held by %{public}s, not by this user; nothing was handed to it "
                    "and this copy runs without listening",
                    path, holder);
        return Forwarding::listenerOfAnotherUser;
    }
    std::string lines;
    for (const std::string& message : messages) {
        if (!isSendable(message)) {
            log().write("single instance: a message of " + std::to_string(message.size()) +
                        " bytes cannot be sent (too long or holding a line break)");
            continue;
        }
        lines += message;
        lines += '\n';
    }
    if (const Status sent = UnixSocket::sendAll(socket.get(), lines, kSendTimeoutSeconds, path); !sent)
        log().write("single instance: " + sent.error());
    return Forwarding::handedOver;
}

// Whether a connection waits in the listening socket's queue.
bool hasPendingConnection(int listener) {
    pollfd pending{listener, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&pending, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (pending.revents & POLLIN) != 0;
}

}  // namespace

// One accepted connection: reads what arrives and keeps its complete messages, in order, until the
// instance hands them on. Each message is due within the deadline. It closes at the end of what
// was sent, or is dropped (a message too long or late); either way its descriptor goes at once and
// the messages it kept stay until handed on.
class SingleInstance::Connection : public QObject {
public:
    Connection(SingleInstance* instance, UniqueFd fd)
        : QObject(instance), instance_(instance), fd_(std::move(fd)), readable_(fd_.get(), QSocketNotifier::Read) {
        connect(&readable_, &QSocketNotifier::activated, this, [this] {
            SingleInstance* owner = instance_;
            readWaiting();
            owner->handOnMessages();  // may end this connection and the instance: nothing after it
        });
        restartDeadline();
    }

    // The oldest message not yet handed on; reading resumes once the connection has room again.
    std::optional<QByteArray> takeMessage() {
        if (messages_.empty()) return std::nullopt;
        const bool wasFull = isFull();
        QByteArray message = std::move(messages_.front());
        messages_.pop_front();
        heldBytes_ -= static_cast<std::size_t>(message.size()) + 1;
        if (fd_ && wasFull && !isFull()) {
            readable_.setEnabled(true);
            restartDeadline();
        }
        return message;
    }

    // Closed, with every message handed on.
    bool isDone() const { return !fd_ && messages_.empty(); }

private:
    bool isFull() const { return heldBytes_ >= SingleInstance::kMaxMessageBytes; }

    // Reads everything that waits (until the connection is full), keeps the complete messages and
    // closes at the end of what was sent.
    void readWaiting() {
        while (fd_ && !isFull()) {
            const qsizetype kept = pending_.size();
            pending_.resize(kept + static_cast<qsizetype>(kReadChunkBytes));
            ssize_t count;
            do {
                count = ::read(fd_.get(), pending_.data() + kept, kReadChunkBytes);
            } while (count < 0 && errno == EINTR);
            const int readError = errno;
            pending_.resize(kept + std::max<qsizetype>(count, 0));
            if (count < 0 && (readError == EAGAIN || readError == EWOULDBLOCK)) return;
            if (count <= 0) return close();  // the sender finished (or the connection failed)
            keepCompleteMessages();
        }
        if (fd_) {  // full: the rest waits in the socket until messages are handed on
            readable_.setEnabled(false);
            deadline_.cancel();
        }
    }

    void keepCompleteMessages() {
        const std::uint64_t before = messagesRead_;
        qsizetype start = 0;
        for (qsizetype end; (end = pending_.indexOf('\n', start)) >= 0; start = end + 1) {
            if (end - start > static_cast<qsizetype>(SingleInstance::kMaxMessageBytes)) return drop(kTooLong);
            messages_.push_back(pending_.mid(start, end - start));
            heldBytes_ += static_cast<std::size_t>(end - start) + 1;
            ++messagesRead_;
        }
        pending_.remove(0, start);
        if (pending_.size() > static_cast<qsizetype>(SingleInstance::kMaxMessageBytes)) return drop(kTooLong);
        if (messagesRead_ != before) restartDeadline();
    }

    void restartDeadline() {
        deadline_.cancel();
        deadline_ = MainQueue::after(kMessageDeadlineSeconds, this, [this] {
            SingleInstance* owner = instance_;
            const std::uint64_t before = messagesRead_;
            readWaiting();
            if (fd_ && !isFull() && messagesRead_ == before) drop("a message did not arrive within the time allowed");
            owner->handOnMessages();  // may end this connection and the instance: nothing after it
        });
    }

    void close() {
        readable_.setEnabled(false);
        deadline_.cancel();
        fd_.reset();
        pending_.clear();
    }

    void drop(const std::string& why) {
        log().write("single instance: dropped a connection: " + why);
        close();
    }

    SingleInstance* instance_;
    UniqueFd fd_;
    QSocketNotifier readable_;
    QByteArray pending_;                 // the start of a message
    std::deque<QByteArray> messages_;    // complete, not yet handed on
    std::size_t heldBytes_ = 0;          // of messages_, each with its line end
    std::uint64_t messagesRead_ = 0;
    WorkHandle deadline_;
};

std::string SingleInstance::socketPath(const std::string& name) {
    const Result<std::string> folder = UserRuntimeFolder::prepare();
    return folder ? socketIn(*folder, name) : std::string();
}

std::unique_ptr<SingleInstance> SingleInstance::claimOrForward(const std::string& name,
                                                               const std::vector<std::string>& messages,
                                                               bool* forwarded, Seams seams) {
    if (forwarded) *forwarded = false;
    if (!seams.peerUser) seams.peerUser = peerUserOf;
    if (!seams.accept) seams.accept = UnixSocket::accept;
    const Result<std::string> folder = UserRuntimeFolder::prepare();
    if (!folder) {
        log().error("single instance: %{public}s; this copy runs without listening", folder.error());
        return std::unique_ptr<SingleInstance>(new SingleInstance(std::string(), std::move(seams)));
    }
    const std::string path = socketIn(*folder, name);
    std::unique_ptr<SingleInstance> instance(new SingleInstance(path, std::move(seams)));
    // Held while this copy decides whether to forward or to listen, so two copies started together
    // never both listen: the second waits, then finds the first listening.
    const FileLock lock(FileLock::besideFile(path));
    if (!lock.holdsFileLock()) log().write("single instance: " + lock.error());
    switch (forwardTo(path, messages)) {
    case Forwarding::handedOver:
        if (forwarded) *forwarded = true;
        return nullptr;
    case Forwarding::listenerOfAnotherUser:
        return instance;
    case Forwarding::nobodyListens:
        break;
    }
    instance->listen();
    return instance;
}

SingleInstance::SingleInstance(std::string path, Seams seams) : path_(std::move(path)), seams_(std::move(seams)) {}

SingleInstance::~SingleInstance() { release(); }

bool SingleInstance::listen() {
    UnixSocket::ListenError error = UnixSocket::ListenError::None;
    Result<UniqueFd> socket = UnixSocket::listen(path_, &error);
    if (!socket && error == UnixSocket::ListenError::AddressInUse) {
        // Nothing answered on this socket just before (the caller's connect failed): a copy that
        // ended without removing it left it behind.
        ::unlink(path_.c_str());
        socket = UnixSocket::listen(path_);
    }
    if (!socket) {
        log().error("single instance: %{public}s", socket.error());
        return false;
    }
    listener_ = std::move(*socket);
    accepting_ = new QSocketNotifier(listener_.get(), QSocketNotifier::Read, this);
    connect(accepting_, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
    return true;
}

bool SingleInstance::isListening() const { return listener_.valid(); }

void SingleInstance::release() {
    if (!listener_) return;
    acceptPause_.cancel();
    delete accepting_;
    accepting_ = nullptr;
    listener_.reset();
    ::unlink(path_.c_str());
}

void SingleInstance::acceptConnections() {
    while (listener_ && connections_.size() < kMaxConnections) {
        UniqueFd socket = seams_.accept(listener_.get());
        if (!socket) {
            const int acceptError = errno;
            if (acceptError == ECONNABORTED) continue;  // the client gave up before it was taken
            if (acceptError != EAGAIN && acceptError != EWOULDBLOCK) return pauseAccepting(acceptError);
            reportedFull_ = false;  // nothing waits any more
            break;
        }
        reportedFailure_ = false;
        if (isFromThisUser(socket.get())) connections_.push_back(new Connection(this, std::move(socket)));
    }
    reportedFailure_ = false;
    if (listener_ && connections_.size() >= kMaxConnections) waitForRoom();
}

bool SingleInstance::isFromThisUser(int socket) const {
    const std::optional<uid_t> peer = seams_.peerUser(socket);
    if (peer && *peer == ::getuid()) return true;
    log().write("single instance: dropped a connection: " +
                (peer ? "it comes from user " + std::to_string(*peer) : std::string("its user cannot be read")));
    return false;
}

// At the cap the listener stays watched until a connection waits in its queue, so that one is
// noticed; from then on it waits unwatched until a connection taken is done.
void SingleInstance::waitForRoom() {
    const bool othersWait = hasPendingConnection(listener_.get());
    accepting_->setEnabled(!othersWait);
    if (othersWait && !reportedFull_)
        log().write("single instance: more than " + std::to_string(kMaxConnections) + " connections at once on " +
                    path_ + "; the others wait until one of these is done");
    reportedFull_ = othersWait;
}

void SingleInstance::pauseAccepting(int acceptError) {
    if (!reportedFailure_)
        log().write("single instance: cannot accept a connection on " + path_ + ": " + std::strerror(acceptError) +
                    "; accepting again after a pause");
    reportedFailure_ = true;
    accepting_->setEnabled(false);
    acceptPause_ = MainQueue::after(kAcceptPauseSeconds, this, [this] { resumeAccepting(); });
}

void SingleInstance::resumeAccepting() {
    if (!accepting_ || acceptPause_.isPending()) return;
    accepting_->setEnabled(true);
    acceptConnections();
}

void SingleInstance::handOnMessages() {
    if (handingOn_) return;  // the receiver that runs hands on the rest when it returns
    handingOn_ = true;
    const QPointer<SingleInstance> alive(this);
    bool madeRoom = false;
    while (!connections_.empty()) {
        Connection* oldest = connections_.front();
        if (std::optional<QByteArray> message = oldest->takeMessage()) {
            emit messageReceived(*message);
            if (!alive) return;
        } else if (oldest->isDone()) {
            connections_.erase(connections_.begin());
            oldest->deleteLater();
            madeRoom = true;
        } else {
            break;  // its next message has not arrived yet
        }
    }
    handingOn_ = false;
    if (madeRoom) resumeAccepting();
}

}  // namespace platform

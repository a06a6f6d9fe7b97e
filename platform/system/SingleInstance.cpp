#include "platform/system/SingleInstance.h"

#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/FileLock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

std::string socketFolder() {
    auto runtime = Env::get("XDG_RUNTIME_DIR");
    if (runtime && !runtime->empty() && runtime->front() == '/' && Files::isFolder(*runtime)) return *runtime;
    return QFile::encodeName(QDir::tempPath()).toStdString();
}

bool isSendable(const std::string& message) {
    return message.size() <= SingleInstance::kMaxMessageBytes && message.find('\n') == std::string::npos;
}

// True when a copy answered on the socket (the messages were then handed to it).
bool forwardTo(const std::string& path, const std::vector<std::string>& messages) {
    const UniqueFd socket = UnixSocket::connect(path, kConnectTimeoutSeconds);
    if (!socket) return false;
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
    return true;
}

}  // namespace

// One accepted connection: splits what arrives into lines, each due within the deadline, and hands
// them to the instance in order. It leaves the instance's list and deletes itself once closed.
class SingleInstance::Connection : public QObject {
public:
    Connection(SingleInstance* instance, UniqueFd fd)
        : QObject(instance), instance_(instance), fd_(std::move(fd)), readable_(fd_.get(), QSocketNotifier::Read) {
        connect(&readable_, &QSocketNotifier::activated, this, [this] { readMore(); });
        restartDeadline();
    }

    bool hasSentAnything() const { return sentAnything_; }

    void close() {
        readable_.setEnabled(false);
        deadline_.cancel();
        fd_.reset();
        instance_->forget(this);
        deleteLater();
    }

private:
    void readMore() {
        const qsizetype kept = pending_.size();
        pending_.resize(kept + static_cast<qsizetype>(kReadChunkBytes));
        ssize_t count;
        do {
            count = ::read(fd_.get(), pending_.data() + kept, kReadChunkBytes);
        } while (count < 0 && errno == EINTR);
        const bool nothingYet = count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        pending_.resize(kept + std::max<qsizetype>(count, 0));
        if (nothingYet) return;
        sentAnything_ = sentAnything_ || count > 0;

        std::vector<QByteArray> messages;
        qsizetype start = 0;
        bool tooLong = false;
        for (qsizetype end; !tooLong && (end = pending_.indexOf('\n', start)) >= 0; start = end + 1) {
            tooLong = end - start > static_cast<qsizetype>(SingleInstance::kMaxMessageBytes);
            if (!tooLong) messages.push_back(pending_.mid(start, end - start));
        }
        pending_.remove(0, start);
        tooLong = tooLong || pending_.size() > static_cast<qsizetype>(SingleInstance::kMaxMessageBytes);

        // A receiver may spin the event loop or end the instance: no reads in between, and nothing
        // touched once this connection is gone.
        QPointer<Connection> alive(this);
        readable_.setEnabled(false);
        for (const QByteArray& message : messages) {
            restartDeadline();
            emit instance_->messageReceived(message);
            if (!alive || !fd_) return;
        }
        if (tooLong) return drop(kTooLong);
        if (count <= 0) return close();  // the sender finished (or the connection failed)
        readable_.setEnabled(true);
    }

    void restartDeadline() {
        deadline_.cancel();
        deadline_ = MainQueue::after(kMessageDeadlineSeconds, this,
                                     [this] { drop("a message did not arrive within the time allowed"); });
    }

    void drop(const std::string& why) {
        log().write("single instance: dropped a connection: " + why);
        close();
    }

    SingleInstance* instance_;
    UniqueFd fd_;
    QSocketNotifier readable_;
    QByteArray pending_;
    WorkHandle deadline_;
    bool sentAnything_ = false;
};

std::optional<uid_t> peerUserOfSocket(qintptr socketDescriptor) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return std::nullopt;
    return credentials.uid;
}

std::string SingleInstance::socketPath(const std::string& name) {
    return socketFolder() + "/" + name + "-" + std::to_string(::getuid());
}

std::unique_ptr<SingleInstance> SingleInstance::claimOrForward(const std::string& name,
                                                               const std::vector<std::string>& messages,
                                                               bool* forwarded, Seams seams) {
    const std::string path = socketPath(name);
    // Held while this copy decides whether to forward or to listen, so two copies started together
    // never both listen: the second waits, then finds the first listening.
    const FileLock lock(FileLock::besideFile(path));
    if (!lock.holdsFileLock()) log().write("single instance: " + lock.error());
    if (forwardTo(path, messages)) {
        if (forwarded) *forwarded = true;
        return nullptr;
    }
    if (forwarded) *forwarded = false;
    if (!seams.peerUser) seams.peerUser = peerUserOfSocket;
    if (!seams.accept) seams.accept = UnixSocket::accept;
    std::unique_ptr<SingleInstance> instance(new SingleInstance(path, std::move(seams)));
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
    resumeAccepting_.cancel();
    delete accepting_;
    accepting_ = nullptr;
    listener_.reset();
    ::unlink(path_.c_str());
}

void SingleInstance::acceptConnections() {
    while (listener_) {
        UniqueFd socket = seams_.accept(listener_.get());
        if (!socket) {
            const int acceptError = errno;
            if (acceptError == ECONNABORTED) continue;  // the client gave up before it was taken
            if (acceptError != EAGAIN && acceptError != EWOULDBLOCK) return pauseAccepting(acceptError);
            break;
        }
        reportedFailure_ = false;
        if (isFromThisUser(socket.get())) admit(std::move(socket));
    }
    reportedFailure_ = false;
}

bool SingleInstance::isFromThisUser(int socket) const {
    const std::optional<uid_t> peer = seams_.peerUser(socket);
    if (peer && *peer == ::getuid()) return true;
    log().write("single instance: dropped a connection: " +
                (peer ? "it comes from user " + std::to_string(*peer) : std::string("its user cannot be read")));
    return false;
}

void SingleInstance::admit(UniqueFd socket) {
    if (connections_.size() < kMaxConnections) {
        reportedFull_ = false;
    } else {
        if (!reportedFull_)
            log().write("single instance: more than " + std::to_string(kMaxConnections) +
                        " connections at once on " + path_ + "; closing the oldest silent ones");
        reportedFull_ = true;
        const auto silent = std::find_if(connections_.begin(), connections_.end(),
                                         [](const Connection* connection) { return !connection->hasSentAnything(); });
        (silent != connections_.end() ? *silent : connections_.front())->close();
    }
    connections_.push_back(new Connection(this, std::move(socket)));
}

void SingleInstance::pauseAccepting(int acceptError) {
    if (!reportedFailure_)
        log().write("single instance: cannot accept a connection on " + path_ + ": " + std::strerror(acceptError) +
                    "; accepting again after a pause");
    reportedFailure_ = true;
    accepting_->setEnabled(false);
    resumeAccepting_ = MainQueue::after(kAcceptPauseSeconds, this, [this] {
        if (!accepting_) return;
        accepting_->setEnabled(true);
        acceptConnections();
    });
}

void SingleInstance::forget(const Connection* connection) { std::erase(connections_, connection); }

}  // namespace platform

#include "platform/system/SingleInstance.h"

#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr int kSendTimeoutMs = 2000;
const char* const kDeadlineName = "messageDeadline";

const Logger& log() {
    static const Logger logger("com.norvaworks.savers.platform", "single-instance");
    return logger;
}

QString socketFolder() {
    auto runtime = Env::get("XDG_RUNTIME_DIR");
    if (runtime && !runtime->empty() && runtime->front() == '/' && QDir(QString::fromStdString(*runtime)).exists())
        return QString::fromStdString(*runtime);
    return QDir::tempPath();
}

// Held while a copy decides whether to forward or to listen, so two copies started together never
// both listen: the second waits, then finds the first listening.
class ClaimLock {
public:
    explicit ClaimLock(const QString& path) {
        fd_ = ::open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            log().write("single instance: cannot open the lock file " + path.toStdString() + ": " +
                        std::strerror(errno));
            return;
        }
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~ClaimLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    ClaimLock(const ClaimLock&) = delete;
    ClaimLock& operator=(const ClaimLock&) = delete;

private:
    int fd_ = -1;
};

bool isSendable(const std::string& message) {
    return message.size() <= SingleInstance::kMaxMessageBytes && message.find('\n') == std::string::npos;
}

// True when a copy answered on the socket (the messages were then handed to it).
bool forwardTo(const QString& path, const std::vector<std::string>& messages) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
    for (const std::string& message : messages) {
        if (!isSendable(message)) {
            log().write("single instance: a message of " + std::to_string(message.size()) +
                        " bytes cannot be sent (too long or holding a line break)");
            continue;
        }
        socket.write(message.data(), static_cast<qint64>(message.size()));
        socket.write("\n", 1);
    }
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kSendTimeoutMs)) {
            log().write("single instance: cannot send to " + path.toStdString() + ": " +
                        socket.errorString().toStdString());
            break;
        }
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kSendTimeoutMs);
    return true;
}

void drop(QLocalSocket* socket, const std::string& why) {
    log().write("single instance: dropped a connection: " + why);
    socket->abort();
    socket->deleteLater();
}

}  // namespace

std::optional<uid_t> peerUserOfSocket(qintptr socketDescriptor) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return std::nullopt;
    return credentials.uid;
}

QString SingleInstance::socketPath(const std::string& name) {
    return socketFolder() + "/" + QString::fromStdString(name) + "-" + QString::number(::getuid());
}

std::unique_ptr<SingleInstance> SingleInstance::claimOrForward(const std::string& name,
                                                               const std::vector<std::string>& messages,
                                                               bool* forwarded, PeerUser peerUser) {
    const QString path = socketPath(name);
    ClaimLock lock(path + ".lock");
    if (forwardTo(path, messages)) {
        if (forwarded) *forwarded = true;
        return nullptr;
    }
    if (forwarded) *forwarded = false;
    std::unique_ptr<SingleInstance> instance(new SingleInstance(path, peerUser ? std::move(peerUser) : peerUserOfSocket));
    instance->listen();
    return instance;
}

SingleInstance::SingleInstance(QString path, PeerUser peerUser)
    : path_(std::move(path)), peerUser_(std::move(peerUser)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    bool listening = server_->listen(path_);
    if (!listening && server_->serverError() == QAbstractSocket::AddressInUseError) {
        // Nothing answered on this socket just before (the caller's connect failed): a copy that
        // ended without removing it left it behind.
        QLocalServer::removeServer(path_);
        listening = server_->listen(path_);
    }
    if (!listening) {
        log().error("single instance: cannot listen on %{public}s: %{public}s", path_.toStdString(),
                    server_->errorString().toStdString());
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

bool SingleInstance::isListening() const { return server_ && server_->isListening(); }

void SingleInstance::release() {
    if (server_) server_->close();  // also removes the socket file
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        const std::optional<uid_t> peer = peerUser_(socket->socketDescriptor());
        if (!peer || *peer != ::getuid()) {
            drop(socket, peer ? "it comes from user " + std::to_string(*peer) : "its user cannot be read");
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        restartDeadline(socket);
        readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket* socket) {
    QPointer<QLocalSocket> alive(socket);
    while (alive && socket->canReadLine()) {
        QByteArray line = socket->readLine(static_cast<qint64>(kMaxMessageBytes) + 2);
        if (!line.endsWith('\n') || line.size() > static_cast<qsizetype>(kMaxMessageBytes) + 1) {
            drop(socket, "a message is longer than " + std::to_string(kMaxMessageBytes) + " bytes");
            return;
        }
        line.chop(1);
        restartDeadline(socket);
        emit messageReceived(line);
    }
    if (alive && socket->bytesAvailable() > static_cast<qint64>(kMaxMessageBytes))
        drop(socket, "a message is longer than " + std::to_string(kMaxMessageBytes) + " bytes");
}

void SingleInstance::restartDeadline(QLocalSocket* socket) {
    delete socket->findChild<QObject*>(kDeadlineName, Qt::FindDirectChildrenOnly);
    auto* deadline = new QObject(socket);
    deadline->setObjectName(kDeadlineName);
    QPointer<QLocalSocket> target(socket);
    MainQueue::after(kMessageDeadlineSeconds, deadline, [target] {
        if (target) drop(target, "a message did not arrive within the time allowed");
    });
}

}  // namespace platform

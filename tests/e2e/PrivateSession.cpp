#include "tests/e2e/PrivateSession.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QStandardPaths>

#include <atomic>

namespace e2e {

namespace {

constexpr int kStartTimeoutMilliseconds = 10000;

// The first line a starting server prints (its display number or bus address).
QString firstLine(QProcess& process) {
    QByteArray line;
    while (!line.contains('\n')) {
        if (!process.waitForReadyRead(kStartTimeoutMilliseconds)) return {};
        line += process.readAllStandardOutput();
    }
    return QString::fromLocal8Bit(line.left(line.indexOf('\n'))).trimmed();
}

void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

}  // namespace

QString findProgram(const QString& name) { return QStandardPaths::findExecutable(name); }

PrivateDisplay::PrivateDisplay(const QString& screenSize) {
    const QString xvfb = findProgram(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        failure_ = QStringLiteral("Xvfb is not installed");
        return;
    }
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.setStandardErrorFile(QProcess::nullDevice());
    // -displayfd 1: the server picks a free display number and prints it once it accepts clients.
    server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                         QStringLiteral("0"), screenSize + QStringLiteral("x24"), QStringLiteral("-noreset"),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    const QString number = firstLine(server_);
    if (number.isEmpty()) {
        failure_ = QStringLiteral("Xvfb did not start");
        stop(server_);
        return;
    }
    name_ = QStringLiteral(":") + number;
}

PrivateDisplay::~PrivateDisplay() { stop(server_); }

PrivateBus::PrivateBus() {
    const QString daemon = findProgram(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        failure_ = QStringLiteral("dbus-daemon is not installed");
        return;
    }
    daemon_.setStandardErrorFile(QProcess::nullDevice());
    daemon_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    address_ = firstLine(daemon_);
    if (address_.isEmpty()) {
        failure_ = QStringLiteral("dbus-daemon did not start");
        stop(daemon_);
        return;
    }
    static std::atomic<int> counter{0};
    connectionName_ = QStringLiteral("e2e-private-bus-%1").arg(++counter);
    connection_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, connectionName_));
    if (!connection_->isConnected()) failure_ = QStringLiteral("cannot connect to the private bus");
}

PrivateBus::~PrivateBus() {
    connection_.reset();
    if (!connectionName_.isEmpty()) QDBusConnection::disconnectFromBus(connectionName_);
    stop(daemon_);
}

bool PrivateBus::nameHasOwner(const QString& name) {
    if (!isRunning()) return false;
    const QDBusReply<bool> reply = connection_->interface()->isServiceRegistered(name);
    return reply.isValid() && reply.value();
}

}  // namespace e2e

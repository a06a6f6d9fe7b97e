#include "tests/e2e/PrivateSession.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QStandardPaths>

#include <atomic>

namespace e2e {

QString findProgram(const QString& name) { return QStandardPaths::findExecutable(name); }

PrivateBus::PrivateBus() {
    if (!server_.isRunning()) {
        failure_ = QString::fromStdString(server_.failure());
        return;
    }
    address_ = QString::fromStdString(server_.busAddress());
    static std::atomic<int> counter{0};
    connectionName_ = QStringLiteral("e2e-private-bus-%1").arg(++counter);
    connection_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, connectionName_));
    if (!connection_->isConnected()) failure_ = QStringLiteral("cannot connect to the private bus");
}

PrivateBus::~PrivateBus() {
    connection_.reset();
    if (!connectionName_.isEmpty()) QDBusConnection::disconnectFromBus(connectionName_);
}

bool PrivateBus::nameHasOwner(const QString& name) {
    if (!isRunning()) return false;
    const QDBusReply<bool> reply = connection_->interface()->isServiceRegistered(name);
    return reply.isValid() && reply.value();
}

}  // namespace e2e

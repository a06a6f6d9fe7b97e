#include "engine/EngineBusName.h"

#include "engine/EngineLog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

namespace engine {

EngineBusName::~EngineBusName() { release(); }

void EngineBusName::claim() {
    if (claimed_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface* busInterface = bus.isConnected() ? bus.interface() : nullptr;
    if (!busInterface) {
        engineLog().log("no session bus: the engine's bus name is not owned");
        return;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = busInterface->registerService(
        QString::fromLatin1(kName), QDBusConnectionInterface::QueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        engineLog().log("cannot ask for the bus name: %{public}s", {reply.error().message().toStdString()});
        return;
    }
    claimed_ = true;
    if (reply.value() == QDBusConnectionInterface::ServiceQueued)
        engineLog().log("another engine owns the bus name; this one waits for it");
}

void EngineBusName::release() {
    if (!claimed_) return;
    claimed_ = false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface()) bus.interface()->unregisterService(QString::fromLatin1(kName));
}

}  // namespace engine

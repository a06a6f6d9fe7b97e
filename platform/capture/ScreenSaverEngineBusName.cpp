#include "platform/capture/ScreenSaverEngineBusName.h"

#include "platform/capture/ScreenSaverEngineStatus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

namespace platform {

ScreenSaverEngineBusName::ScreenSaverEngineBusName(Logger log) : log_(std::move(log)) {}

ScreenSaverEngineBusName::~ScreenSaverEngineBusName() { release(); }

void ScreenSaverEngineBusName::claim() {
    if (claimed_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface* busInterface = bus.isConnected() ? bus.interface() : nullptr;
    if (!busInterface) {
        log_.log("no session bus: the engine's bus name is not owned");
        return;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        busInterface->registerService(QString::fromLatin1(ScreenSaverEngineStatus::kBusName),
                                      QDBusConnectionInterface::QueueService,
                                      QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        log_.log("cannot ask for the bus name: %{public}s", reply.error().message().toStdString());
        return;
    }
    claimed_ = true;
    if (reply.value() == QDBusConnectionInterface::ServiceQueued)
        log_.log("another engine owns the bus name; this one waits for it");
}

void ScreenSaverEngineBusName::release() {
    if (!claimed_) return;
    claimed_ = false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface())
        bus.interface()->unregisterService(QString::fromLatin1(ScreenSaverEngineStatus::kBusName));
}

}  // namespace platform

#include "platform/capture/ScreenSaverEngineWatcher.h"

#include "platform/capture/ScreenSaverEngineStatus.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

namespace platform {

ScreenSaverEngineWatcher::ScreenSaverEngineWatcher(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    watcher_ = new QDBusServiceWatcher(QString::fromLatin1(ScreenSaverEngineStatus::kBusName), bus,
                                       QDBusServiceWatcher::WatchForRegistration |
                                           QDBusServiceWatcher::WatchForUnregistration,
                                       this);
    connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this, &ScreenSaverEngineWatcher::launched);
    connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &ScreenSaverEngineWatcher::quit);
}

ScreenSaverEngineWatcher::~ScreenSaverEngineWatcher() = default;

}  // namespace platform

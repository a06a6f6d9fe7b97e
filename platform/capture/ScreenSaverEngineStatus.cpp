#include "platform/capture/ScreenSaverEngineStatus.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace platform {

namespace {
constexpr int kBusTimeoutMilliseconds = 2000;
}

ScreenSaverEngineStatus::~ScreenSaverEngineStatus() = default;

bool ScreenSaverEngineStatus::isRunning() const {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    // A plain call on the connection (thread-safe), rather than the bus interface object, which
    // belongs to the bus thread.
    QDBusMessage question = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    question << QString::fromLatin1(kBusName);
    const QDBusMessage answer = bus.call(question, QDBus::Block, kBusTimeoutMilliseconds);
    return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() &&
           answer.arguments().constFirst().toBool();
}

}  // namespace platform

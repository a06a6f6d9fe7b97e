#include "platform/capture/ScreenSaverEngineStatus.h"

#include "platform/capture/EngineBusQuestion.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace platform {

ScreenSaverEngineStatus::~ScreenSaverEngineStatus() = default;

QDBusMessage engineNameHasOwnerQuestion() {
    QDBusMessage question = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    question << QString::fromLatin1(ScreenSaverEngineStatus::kBusName);
    return question;
}

std::optional<bool> engineNameHasOwnerAnswer(const QDBusMessage& answer) {
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return std::nullopt;
    return answer.arguments().constFirst().toBool();
}

bool ScreenSaverEngineStatus::isRunning() const {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    // A plain call on the connection (thread-safe), rather than the bus interface object, which
    // belongs to the bus thread.
    return engineNameHasOwnerAnswer(bus.call(engineNameHasOwnerQuestion(), QDBus::Block, kBusTimeoutMilliseconds))
        .value_or(false);
}

}  // namespace platform

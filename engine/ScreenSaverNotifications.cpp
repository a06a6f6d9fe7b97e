#include "engine/ScreenSaverNotifications.h"

#include "platform/gui/DistributedNotificationCenter.h"

namespace engine::ScreenSaverNotifications {

void postDidStart() { platform::DistributedNotificationCenter::shared().post(QString::fromLatin1(kDidStart), QString()); }

void postDidStop() { platform::DistributedNotificationCenter::shared().post(QString::fromLatin1(kDidStop), QString()); }

}  // namespace engine::ScreenSaverNotifications

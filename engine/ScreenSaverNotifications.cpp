#include "engine/ScreenSaverNotifications.h"

#include "platform/capture/SessionBus.h"

namespace engine::ScreenSaverNotifications {

void postDidStart() { platform::SessionBus::shared().postNotification(kDidStart, ""); }

void postDidStop() { platform::SessionBus::shared().postNotification(kDidStop, ""); }

}  // namespace engine::ScreenSaverNotifications

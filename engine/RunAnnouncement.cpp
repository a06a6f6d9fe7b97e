#include "engine/RunAnnouncement.h"

#include "engine/EngineLog.h"
#include "engine/ScreenSaverNotifications.h"
#include "platform/capture/ScreenSaverEngineStatus.h"
#include "platform/capture/SessionBus.h"

namespace engine {

RunAnnouncement::RunAnnouncement() : busName_(engineLog()) {}

bool RunAnnouncement::anyRunGoes() {
    using platform::ScreenSaverEngineStatus;
    return platform::SessionBus::shared()
        .nameHasOwner(ScreenSaverEngineStatus::kBusName, ScreenSaverEngineStatus::kBusTimeoutMilliseconds)
        .value_or(false);
}

void RunAnnouncement::shown() {
    if (shown_) return;
    shown_ = true;
    busName_.claim();
}

void RunAnnouncement::started() { ScreenSaverNotifications::postDidStart(); }

void RunAnnouncement::ended() {
    if (!shown_) return;
    shown_ = false;
    ScreenSaverNotifications::postDidStop();
    busName_.release();
}

}  // namespace engine

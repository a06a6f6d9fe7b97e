#include "engine/RunAnnouncement.h"

#include "engine/EngineLog.h"
#include "engine/ScreenSaverNotifications.h"

namespace engine {

RunAnnouncement::RunAnnouncement() : busName_(engineLog()) {}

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

#pragma once
// What a desktop-snapshot run asks of the system: the stills of the displays, the time since the
// last input, whether the screen-saver engine runs, and the application's screens. Tests hand in
// fakes; time itself comes from platform::Clock, which a test replaces with a FakeClock.
#include "app/capture/ApplicationScreens.h"
#include "platform/capture/IdleTime.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/capture/ScreenSaverEngineStatus.h"

#include <memory>

struct DesktopSnapshotServices {
    std::shared_ptr<const platform::ScreenCapture> capture;
    std::shared_ptr<const platform::IdleTime> idleTime;
    std::shared_ptr<const platform::ScreenSaverEngineStatus> engine;
    std::shared_ptr<const ApplicationScreens> screens;

    // The real services: the X server's stills (shared memory where it can), its idle counter, the
    // engine's name on the session bus (watched, not asked each time) and the GUI application's
    // screens. Call it on the main thread.
    static DesktopSnapshotServices system();
};

#pragma once
// What the left-Shift snapshot controller asks of the system: the displays' stills, the app's
// screen order, the key listener and whether it may listen, whether the screen-saver engine runs,
// and a background queue for the stream starts and the writer. Tests hand in fakes.
#include "app/capture/ApplicationScreens.h"
#include "app/capture/SnapshotKeyListener.h"
#include "platform/capture/ScreenCapture.h"

#include <functional>
#include <memory>

struct SaverSnapshotServices {
    std::shared_ptr<const platform::ScreenCapture> capture;
    std::shared_ptr<const ApplicationScreens> screens;
    std::function<bool()> hasInputMonitoring;
    std::function<std::unique_ptr<SnapshotKeyListener>()> makeKeyListener;
    std::function<bool()> engineRunning;
    std::function<void(std::function<void()>)> runInBackground;

    // The X server's stills, the GUI's screens, XInput 2 raw keys, the engine's bus name and the
    // global thread pool.
    static SaverSnapshotServices system();
};

#pragma once
// The display's input on the supervisor's own loop: a raw input reader (RawInputReader.h) whose
// connection the loop watches. Reports a key press, else a button press, else the pointer as it is
// after a batch of motion, once per batch read together. Without an X display it never reports.
#include "engine/PixelGeometry.h"
#include "platform/capture/RawInputReader.h"
#include "platform/core/EventLoop.h"

#include <functional>
#include <optional>

namespace engine {

// Where the pointer is and the modifier keys held (platform/capture/ModifierKeys.h flags).
struct PointerState {
    PixelPoint position;
    unsigned modifiers = 0;
};

class InputWatch {
public:
    struct Reports {
        std::function<void()> keyPressed{};
        std::function<void()> buttonPressed{};
        std::function<void(const PointerState&)> pointerMoved{};
    };

    InputWatch(platform::EventLoop& loop, Reports reports);

    // Where the pointer is now; nothing without a display.
    std::optional<PointerState> pointer();

private:
    void read();
    // A round trip reads the events sent before its answer into Xlib's queue, where the loop's
    // watch never sees them: they are read on the loop's next turn instead.
    void readQueuedSoon();

    platform::EventLoop& loop_;
    Reports reports_;
    platform::RawInputReader reader_;
    platform::EventLoop::Watch watch_;
    platform::EventLoop::Timer queuedRead_;
};

}  // namespace engine

#pragma once
// Left-Shift presses anywhere on the display, whoever has the keyboard: XInput 2 raw key events on
// the root window, told apart from right Shift by keycode. Other keys cost one comparison. The
// interface lets tests stand in a fake.
#include <functional>
#include <memory>

class SnapshotKeyListener {
public:
    virtual ~SnapshotKeyListener();

    // Calls `onLeftShift` on the main thread for every left-Shift press from now on, until the
    // listener is destroyed. False when key events cannot be watched.
    virtual bool listen(std::function<void()> onLeftShift) = 0;
    // Handles at once the presses the display has already sent but that were not read yet.
    virtual void handlePending() = 0;

    // The listener on the X display.
    static std::unique_ptr<SnapshotKeyListener> onDisplay();
};

#pragma once
// An X connection of the test's own, to draw known colours on the screen and set root properties,
// for tests that run under Xvfb (scripts/with-session.sh). Tests skip when DISPLAY is unset.
// These tests change the server (windows on top, root properties, the screen mode), so each test
// process gets an X server of its own.
#include "tests/support/EventLoopWait.h"

#include <QRect>

#include <cstdint>
#include <functional>
#include <vector>

typedef struct _XDisplay Display;

namespace capturetest {

// True when the process has an X server (of its own: see testsupport::useOwnDisplay).
bool hasDisplay();

class TestDisplay {
public:
    TestDisplay();  // connection to $DISPLAY; check isOpen()
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    bool isOpen() const { return display_ != nullptr; }
    QRect rootRect() const;

    // Maps a borderless window at `rect` filled with 0xRRGGBB, above everything, and waits until
    // the server has drawn it. Removed with the object.
    void showWindow(const QRect& rect, std::uint32_t rgb);

    // Moves the pointer as a device would (XTest), so raw input watchers see the motion.
    void movePointer(int x, int y);

    // Sets a 32-bit CARDINAL property of the root window; deletes it for nothing.
    void setRootCardinal(const char* property, const std::uint32_t* value);

private:
    Display* display_ = nullptr;
    std::vector<unsigned long> windows_;
};

using testsupport::waitUntil;

}  // namespace capturetest

#include "platform/capture/RawInputWatcher.h"
#include "tests/platform_capture/TestDisplay.h"

#include <gtest/gtest.h>

using platform::RawInputWatcher;

// Asking where the pointer is takes a round trip, which reads into Xlib's queue every event the
// server sent before its answer. A motion caught that way is still reported, although the socket
// it came through has nothing more to read.
TEST(RawInputWatcher, MotionReadDuringARoundTripIsStillReported) {
    if (!capturetest::hasDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
    capturetest::TestDisplay screen;
    ASSERT_TRUE(screen.isOpen());
    RawInputWatcher watcher;
    ASSERT_TRUE(watcher.isWatching());
    screen.movePointer(200, 100);
    watcher.readPending();
    std::vector<QPoint> moves;
    QObject::connect(&watcher, &RawInputWatcher::pointerMoved,
                     [&](const platform::PointerState& pointer) { moves.push_back(pointer.position); });

    screen.movePointer(0, 0);  // the server has sent the motion before the question below
    ASSERT_TRUE(watcher.pointer().has_value());
    ASSERT_TRUE(capturetest::waitUntil([&] { return !moves.empty(); }, 5000)) << "the motion was never reported";
    EXPECT_EQ(moves.back(), QPoint(0, 0));
}

// The key listener on an X display of its own: XTest presses keys by keycode, and the listener
// reports left Shift alone; presses the display has sent are handled at once by handlePending(),
// without the event loop turning.
#include "app/capture/SnapshotKeyListener.h"
#include "platform/core/Env.h"
#include "tests/support/OwnServers.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

constexpr unsigned kLeftShift = 50;
constexpr unsigned kRightShift = 62;
constexpr unsigned kKeyA = 38;

void press(Display* display, unsigned keycode) {
    XTestFakeKeyEvent(display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    XSync(display, False);
}

TEST(SnapshotKeyListener, ReportsLeftShiftAloneAndHandlesPendingPressesAtOnce) {
    testsupport::XvfbServer server("320x200");
    if (!server.isRunning()) GTEST_SKIP() << "needs a private X display";
    platform::Env::ScopedOverride display("DISPLAY", server.name());
    Display* keyboard = XOpenDisplay(server.name().c_str());
    ASSERT_NE(keyboard, nullptr);

    int presses = 0;
    std::unique_ptr<SnapshotKeyListener> listener = SnapshotKeyListener::onDisplay();
    ASSERT_TRUE(listener->listen([&] { ++presses; }));

    for (unsigned keycode : {kRightShift, kKeyA, kLeftShift, kRightShift, kLeftShift}) press(keyboard, keycode);
    listener->handlePending();
    EXPECT_EQ(presses, 2);
    listener->handlePending();
    EXPECT_EQ(presses, 2) << "each press is reported once";

    listener.reset();
    press(keyboard, kLeftShift);  // no listener left to call
    XCloseDisplay(keyboard);
}

TEST(SnapshotKeyListener, WithoutADisplayItCannotListen) {
    platform::Env::ScopedOverride display("DISPLAY", std::nullopt);
    EXPECT_FALSE(SnapshotKeyListener::onDisplay()->listen([] {}));
}

}  // namespace

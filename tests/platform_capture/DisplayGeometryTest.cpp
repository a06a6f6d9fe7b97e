#include "platform/capture/x11/DisplayGeometry.h"
#include "platform/capture/x11/RandrMonitors.h"
#include "tests/platform_capture/TestDisplay.h"

#include <gtest/gtest.h>

#include <QRect>

#include <X11/Xlib.h>

#include <cstdlib>
#include <optional>
#include <string>

using platform::ListedDisplay;
using platform::x11::DisplayGeometry;

namespace {

QRect rectOf(const ListedDisplay& display) {
    return QRect(display.x, display.y, display.pixelWidth, display.pixelHeight);
}

std::optional<QRect> rectOfDisplay(DisplayGeometry& geometry, std::uint32_t id) {
    const auto display = geometry.displayWithID(id);
    return display ? std::optional<QRect>(rectOf(*display)) : std::nullopt;
}

// The layout is asked of the server once and kept; only a change that the server reports makes it
// asked again: a mode switch (RandR's events) or a change of monitors (the root window's configure
// event only). The reader is the seam that counts the questions.
TEST(DisplayGeometryOnX, AsksForTheDisplaysOnceUntilTheLayoutChanges) {
    if (!capturetest::hasDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
    if (std::system("command -v xrandr >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xrandr";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    int questions = 0;
    DisplayGeometry geometry(display, [&](Display* connection) {
        ++questions;
        return platform::x11::listedDisplays(connection);
    });

    ASSERT_FALSE(geometry.displays().empty());
    const ListedDisplay first = geometry.displays().front();
    for (int capture = 0; capture < 3; ++capture) {
        EXPECT_EQ(rectOfDisplay(geometry, first.id), rectOf(first));
        XSync(display, False);  // stands for the capture's own round trip
        EXPECT_FALSE(geometry.forgetIfChanged());
    }
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(geometry.displayWithID(first.id + 1000));  // an unknown id is asked for once more
    EXPECT_EQ(questions, 2);

    const std::string original = std::to_string(first.pixelWidth) + "x" + std::to_string(first.pixelHeight);
    ASSERT_EQ(std::system("xrandr --newmode norva-small 0 640 0 0 0 480 0 0 0 >/dev/null 2>&1; "
                          "xrandr --addmode screen norva-small && xrandr --output screen --mode norva-small"),
              0);
    XSync(display, False);
    const bool changed = geometry.forgetIfChanged();
    const auto rect = rectOfDisplay(geometry, first.id);
    const int questionsAfterChange = questions;
    EXPECT_EQ(std::system(("xrandr --output screen --mode " + original).c_str()), 0);

    EXPECT_TRUE(changed);
    EXPECT_EQ(rect, QRect(0, 0, 640, 480));
    EXPECT_EQ(questionsAfterChange, 3);

    XSync(display, False);
    geometry.forgetIfChanged();
    ASSERT_EQ(rectOfDisplay(geometry, first.id), rectOf(first));
    ASSERT_EQ(std::system("xrandr --setmonitor norva-left 320/85x200/53+0+0 screen"), 0);
    XSync(display, False);
    EXPECT_TRUE(geometry.forgetIfChanged()) << "a change of monitors alone is seen too";
    EXPECT_EQ(rectOfDisplay(geometry, first.id), QRect(0, 0, 320, 200));
    EXPECT_EQ(std::system("xrandr --delmonitor norva-left"), 0);
    XCloseDisplay(display);
}

}  // namespace

#include "platform/capture/x11/OutputGeometry.h"
#include "tests/platform_capture/TestDisplay.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

using platform::x11::OutputGeometry;
using platform::x11::RandrOutput;

namespace {

// The layout is asked of the server once and kept; only a change that RandR reports makes it asked
// again. The reader is the seam that counts the questions.
TEST(OutputGeometryOnX, AsksForTheOutputsOnceUntilTheLayoutChanges) {
    if (!capturetest::hasDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
    if (std::system("command -v xrandr >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xrandr";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    int questions = 0;
    OutputGeometry geometry(display, [&](Display* connection) {
        ++questions;
        return platform::x11::litOutputs(connection);
    });

    ASSERT_FALSE(geometry.lit().empty());
    const RandrOutput first = geometry.lit().front();
    for (int capture = 0; capture < 3; ++capture) {
        EXPECT_EQ(geometry.rectOf(first.id), first.rect);
        XSync(display, False);  // stands for the capture's own round trip
        EXPECT_FALSE(geometry.forgetIfChanged());
    }
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(geometry.rectOf(first.id + 1000));  // an unknown id is asked for once more
    EXPECT_EQ(questions, 2);

    const std::string original = std::to_string(first.rect.width()) + "x" + std::to_string(first.rect.height());
    ASSERT_EQ(std::system("xrandr --newmode norva-small 0 640 0 0 0 480 0 0 0 >/dev/null 2>&1; "
                          "xrandr --addmode screen norva-small && xrandr --output screen --mode norva-small"),
              0);
    XSync(display, False);
    const bool changed = geometry.forgetIfChanged();
    const auto rect = geometry.rectOf(first.id);
    const int questionsAfterChange = questions;
    EXPECT_EQ(std::system(("xrandr --output screen --mode " + original).c_str()), 0);

    EXPECT_TRUE(changed);
    EXPECT_EQ(rect, QRect(0, 0, 640, 480));
    EXPECT_EQ(questionsAfterChange, 3);
    XCloseDisplay(display);
}

}  // namespace

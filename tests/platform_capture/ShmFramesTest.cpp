#include "platform/capture/x11/ShmFrames.h"
#include "tests/platform_capture/TestDisplay.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>
#include <set>

namespace {

class ShmFramesOnX : public ::testing::Test {
protected:
    void SetUp() override {
        if (!capturetest::hasDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
        ASSERT_TRUE(screen.isOpen());
        screen.showWindow(QRect(10, 20, 300, 200), 0x11aa55);
        display.reset(XOpenDisplay(nullptr));
        frames = platform::x11::ShmFrames::create(display.get());
        ASSERT_NE(frames, nullptr) << "Xvfb offers MIT-SHM";
    }
    void TearDown() override { frames.reset(); }

    capturetest::TestDisplay screen;
    std::unique_ptr<Display, decltype(&XCloseDisplay)> display{nullptr, XCloseDisplay};
    std::unique_ptr<platform::x11::ShmFrames> frames;
};

}  // namespace

TEST_F(ShmFramesOnX, GrabsAnySizeAndReusesReturnedSegments) {
    for (const QRect rect : {QRect(10, 20, 8, 8), QRect(10, 20, 300, 200), QRect(60, 70, 40, 30)}) {
        SCOPED_TRACE(rect.width());
        const QImage frame = frames->grabRoot(rect).opaqueImage();
        ASSERT_EQ(frame.size(), rect.size());
        EXPECT_EQ(frame.format(), QImage::Format_RGB32);
        EXPECT_EQ(frame.pixel(0, 0), 0xff11aa55u);
        EXPECT_EQ(frame.pixel(rect.width() - 1, rect.height() - 1), 0xff11aa55u);
    }
    EXPECT_FALSE(frames->isUnusable());

    const QRect rect(10, 20, 300, 200);
    std::set<const uchar*> lent;
    {
        const platform::RawFrame first = frames->grabRoot(rect);
        const platform::RawFrame heldWhileGrabbing = frames->grabRoot(rect);
        EXPECT_NE(heldWhileGrabbing.constBits(), first.constBits()) << "a lent segment is not written again";
        lent = {first.constBits(), heldWhileGrabbing.constBits()};
    }
    EXPECT_TRUE(lent.count(frames->grabRoot(rect).constBits())) << "a returned segment serves the next grab";
}

TEST_F(ShmFramesOnX, RefusesRectanglesOutsideTheScreenAndGoesOn) {
    const QRect root = screen.rootRect();
    EXPECT_TRUE(frames->grabRoot(QRect(root.width() - 4, 0, 8, 8)).isNull());
    EXPECT_FALSE(frames->isUnusable());
    EXPECT_FALSE(frames->grabRoot(QRect(0, 0, 8, 8)).isNull());
}

TEST_F(ShmFramesOnX, AStillMayOutliveItsPool) {
    const platform::RawFrame still = frames->grabRoot(QRect(10, 20, 64, 64));
    frames.reset();
    display.reset();
    EXPECT_EQ(still.opaqueImage().pixel(63, 63), 0xff11aa55u);
}

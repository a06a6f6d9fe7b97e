#include "platform/capture/DisplayOutputs.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/capture/x11/XConnection.h"
#include "tests/platform_capture/TestDisplay.h"
#include "tests/support/SplitMonitors.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <set>
#include <string>
#include <thread>

using platform::CaptureDisplay;
using platform::ScreenCapture;

namespace {

constexpr std::uint32_t kBlue = 0x3366cc;
constexpr std::uint32_t kOrange = 0xe08020;
const QRect kBlueRect(100, 120, 200, 150);
const QRect kOrangeRect(640, 400, 160, 96);

QRgb opaque(std::uint32_t rgb) { return 0xff000000u | rgb; }

int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

class ScreenCaptureOnX : public ::testing::Test {
protected:
    void SetUp() override {
        if (!capturetest::hasDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
        ASSERT_TRUE(screen.isOpen());
        screen.showWindow(kBlueRect, kBlue);
        screen.showWindow(kOrangeRect, kOrange);
        const auto displays = ScreenCapture().displays();
        ASSERT_TRUE(displays && !displays->empty());
        display = displays->front();
    }

    capturetest::TestDisplay screen;
    CaptureDisplay display;
};

// The display's own pixel size, where both windows show at their places.
void expectWindowsAtNativeSize(const QImage& still, const CaptureDisplay& display) {
    ASSERT_FALSE(still.isNull());
    ASSERT_EQ(still.size(), display.frame.size());
    EXPECT_EQ(still.format(), QImage::Format_RGB32);
    const QPoint origin = display.frame.topLeft();
    for (const auto& [rect, rgb] : {std::pair{kBlueRect, kBlue}, std::pair{kOrangeRect, kOrange}}) {
        const QRect local = rect.translated(-origin);
        EXPECT_EQ(still.pixel(local.topLeft()), opaque(rgb));
        EXPECT_EQ(still.pixel(local.bottomRight()), opaque(rgb));
        EXPECT_EQ(still.pixel(local.center()), opaque(rgb));
        EXPECT_NE(still.pixel(local.topLeft() - QPoint(1, 1)), opaque(rgb));
        EXPECT_NE(still.pixel(local.bottomRight() + QPoint(1, 1)), opaque(rgb));
    }
}

}  // namespace

TEST_F(ScreenCaptureOnX, ListsLitDisplaysWithNonZeroIdsCoveringTheScreen) {
    const auto displays = ScreenCapture().displays();
    ASSERT_TRUE(displays.has_value());
    std::set<std::uint32_t> ids;
    QRect covered;
    for (const auto& each : *displays) {
        EXPECT_NE(each.id, 0u);
        EXPECT_EQ(each.scale, 1.0);
        EXPECT_FALSE(each.frame.isEmpty());
        ids.insert(each.id);
        covered |= each.frame;
    }
    EXPECT_EQ(ids.size(), displays->size());
    EXPECT_EQ(covered, screen.rootRect());  // Xvfb: one output as large as the screen
}

class ScreenCaptureTransfer : public ScreenCaptureOnX,
                              public ::testing::WithParamInterface<ScreenCapture::Transfer> {};

TEST_P(ScreenCaptureTransfer, ShowsWhatWindowsDrewAtTheDisplaysOwnSize) {
    const ScreenCapture capture(GetParam());
    expectWindowsAtNativeSize(capture.capture(display.id, display.frame.width(), display.frame.height()), display);
}

INSTANTIATE_TEST_SUITE_P(BothTransfers, ScreenCaptureTransfer,
                         ::testing::Values(ScreenCapture::Transfer::SharedMemory, ScreenCapture::Transfer::Socket));

TEST_F(ScreenCaptureOnX, RawFramesHoldTheSameColoursWithoutTouchingThePadding) {
    const int width = display.frame.width(), height = display.frame.height();
    const ScreenCapture capture;
    const platform::RawFrame frame = capture.captureFrame(display.id, width, height);
    ASSERT_EQ(frame.size(), display.frame.size());
    const QPoint centre = kBlueRect.center() - display.frame.topLeft();
    const auto* line = reinterpret_cast<const std::uint32_t*>(frame.constScanLine(centre.y()));
    EXPECT_EQ(line[centre.x()] & 0x00ffffffu, kBlue);

    const QImage opaqueStill = frame.opaqueImage();
    EXPECT_EQ(opaqueStill.constBits(), frame.constBits()) << "made opaque in place, not copied";
    expectWindowsAtNativeSize(opaqueStill, display);
    EXPECT_EQ(line[centre.x()], opaque(kBlue));
}

TEST_F(ScreenCaptureOnX, SharedMemoryAndSocketGiveTheSamePixels) {
    const int width = display.frame.width(), height = display.frame.height();
    const QImage shared = ScreenCapture(ScreenCapture::Transfer::SharedMemory).capture(display.id, width, height);
    const QImage socket = ScreenCapture(ScreenCapture::Transfer::Socket).capture(display.id, width, height);
    ASSERT_FALSE(shared.isNull());
    EXPECT_TRUE(shared == socket);
}

TEST_F(ScreenCaptureOnX, ScalesToTheAskedPixelSize) {
    const QSize native = display.frame.size();
    for (const QSize asked : {native / 2, QSize(1000, 333), native * 2}) {
        SCOPED_TRACE(testing::Message() << asked.width() << "x" << asked.height());
        const QImage still = ScreenCapture().capture(display.id, asked.width(), asked.height());
        ASSERT_EQ(still.size(), asked);
        EXPECT_EQ(still.format(), QImage::Format_RGB32);
        const double sx = double(asked.width()) / native.width(), sy = double(asked.height()) / native.height();
        for (const auto& [rect, rgb] : {std::pair{kBlueRect, kBlue}, std::pair{kOrangeRect, kOrange}}) {
            const QPointF centre = QRectF(rect.translated(-display.frame.topLeft())).center();
            const QPoint scaled(int(centre.x() * sx), int(centre.y() * sy));
            EXPECT_LE(channelDistance(still.pixel(scaled), opaque(rgb)), 2);
        }
    }
}

TEST_F(ScreenCaptureOnX, RefusesUnknownDisplaysAndEmptySizes) {
    const ScreenCapture capture;
    EXPECT_TRUE(capture.capture(0, 64, 64).isNull());
    EXPECT_TRUE(capture.capture(display.id ^ 0x0fff0000u, 64, 64).isNull());
    EXPECT_TRUE(capture.capture(display.id, 0, 64).isNull());
    EXPECT_TRUE(capture.capture(display.id, 64, -1).isNull());
    EXPECT_FALSE(capture.capture(display.id, 1, 1).isNull());
}

TEST_F(ScreenCaptureOnX, WorksFromOtherThreadsAtTheSameTime) {
    std::vector<QImage> stills(4);
    std::vector<std::thread> threads;
    for (auto& still : stills)
        threads.emplace_back([&still, this] {
            still = ScreenCapture().capture(display.id, display.frame.width(), display.frame.height());
        });
    for (auto& thread : threads) thread.join();
    for (const auto& still : stills) expectWindowsAtNativeSize(still, display);
}

TEST(ScreenCaptureWithoutX, HasNoDisplaysAndNoStills) {
    if (capturetest::hasDisplay()) GTEST_SKIP() << "only without an X display";
    const ScreenCapture capture;
    EXPECT_FALSE(capture.displays().has_value()) << "no X server is not the same as no lit display";
    EXPECT_TRUE(capture.capture(1, 64, 64).isNull());
    EXPECT_TRUE(capture.captureFrame(1, 64, 64).isNull());
}

// Requests sent so far on the capture layer's own X connection.
unsigned long captureRequests() {
    const auto connection = platform::x11::XConnection::lease();
    return XNextRequest(connection.display());
}

// Steady captures, each kept until the next is taken (as a frame keeper does), reuse the outputs,
// the shared memory and the X image headers they had: one request per still, the still itself.
TEST_F(ScreenCaptureOnX, SteadyCapturesSendOneRequestEach) {
    const ScreenCapture capture;
    platform::RawFrame kept;
    for (int warmUp = 0; warmUp < 2; ++warmUp) kept = capture.captureFrame(display.id, display.frame.width(), display.frame.height());
    const unsigned long before = captureRequests();
    constexpr int kStills = 5;
    for (int still = 0; still < kStills; ++still) {
        kept = capture.captureFrame(display.id, display.frame.width(), display.frame.height());
        ASSERT_FALSE(kept.isNull());
    }
    EXPECT_EQ(captureRequests() - before, unsigned(kStills));
}

// The capture layer keeps the output layout between captures; a mode switch must still be seen.
TEST_F(ScreenCaptureOnX, FollowsAModeSwitchOfTheDisplay) {
    if (std::system("command -v xrandr >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xrandr";
    const ScreenCapture capture;
    ASSERT_FALSE(capture.captureFrame(display.id, display.frame.width(), display.frame.height()).isNull());
    const std::string original = std::to_string(display.frame.width()) + "x" + std::to_string(display.frame.height());
    ASSERT_EQ(std::system("xrandr --newmode norva-small 0 640 0 0 0 480 0 0 0 >/dev/null 2>&1; "
                          "xrandr --addmode screen norva-small && xrandr --output screen --mode norva-small"),
              0);

    const platform::RawFrame small = capture.captureFrame(display.id, 640, 480);
    const auto displays = capture.displays();

    EXPECT_EQ(std::system(("xrandr --output screen --mode " + original).c_str()), 0);
    ASSERT_FALSE(small.isNull()) << "the new, smaller rectangle is used";
    ASSERT_TRUE(displays && displays->size() == 1);
    EXPECT_EQ(displays->front().frame, QRect(0, 0, 640, 480));
    EXPECT_EQ(capture.displays()->front().frame, display.frame);
}

// A wide screen split into two monitors on its one output: two displays with ids of their own, the
// left one keeping the output's id, each captured at its own rectangle.
TEST(ScreenCaptureOfSplitScreen, CapturesEachMonitorAtItsOwnRectangle) {
    if (!capturetest::hasDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
    capturetest::TestDisplay screen;
    ASSERT_TRUE(screen.isOpen());
    if (std::system("command -v xrandr >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xrandr";
    const auto split = testsupport::splitIntoTwoMonitors();
    ASSERT_TRUE(split.has_value());
    screen.showWindow(split->left, kBlue);
    screen.showWindow(split->right, kOrange);

    const ScreenCapture capture;
    const auto displays = capture.displays();
    ASSERT_TRUE(displays.has_value());
    ASSERT_EQ(displays->size(), 2u);
    const auto outputs = platform::DisplayOutputs::all();
    ASSERT_EQ(outputs.size(), 1u);
    for (const CaptureDisplay& display : *displays) {
        const bool left = display.frame == split->left;
        SCOPED_TRACE(left ? "left" : "right");
        ASSERT_TRUE(left || display.frame == split->right);
        if (left) EXPECT_EQ(display.id, outputs.front().id) << "the monitor that keeps the output keeps its id";
        else EXPECT_NE(display.id, outputs.front().id);
        const QImage still = capture.capture(display.id, display.frame.width(), display.frame.height());
        ASSERT_EQ(still.size(), display.frame.size());
        const QRgb colour = opaque(left ? kBlue : kOrange);
        for (const QPoint spot : {QPoint(0, 0), still.rect().center(), still.rect().bottomRight()})
            EXPECT_EQ(still.pixel(spot), colour);
    }
}

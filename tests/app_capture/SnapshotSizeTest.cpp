#include "app/capture/SnapshotSize.h"
#include "platform/capture/JpegWriter.h"
#include "tests/app_capture/SnapshotRunFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

using namespace snapshottest;
using ::testing::ElementsAre;

namespace {

struct ScaleCase {
    const char* name;
    platform::CaptureDisplay display;
    std::vector<AppScreen> screens;
    double scale;
    QSize pixels;
};

TEST(SnapshotSize, ScreenScaleThenModeThenTwo) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ScaleCase cases[] = {
        {"matching screen at 2x", display(7, 1512, 982), {{3, 1.0, {9, 9}}, {7, 2.0, {1512, 982}}}, 2.0, {3024, 1964}},
        {"first matching screen wins", display(7, 100, 50), {{7, 1.5, {100, 50}}, {7, 3.0, {10, 5}}}, 1.5, {150, 75}},
        {"fraction truncated", display(7, 101, 51), {{7, 1.5, {101, 51}}}, 1.5, {151, 76}},
        // The capture layer counts device pixels; a screen that Qt scales has fewer points.
        {"screen scaled by 2, capture in device pixels", display(5, 2560, 1600), {{5, 2.0, {1280, 800}}}, 2.0, {2560, 1600}},
        {"screen scaled by 1.5", display(5, 1366, 768), {{5, 1.5, {911, 512}}}, 1.5, {1366, 768}},
        {"no screen, mode 2560 px over 1280 pt", display(9, 1280, 800, 2.0), {{7, 1.0, {1280, 800}}}, 2.0, {2560, 1600}},
        {"no screen, mode 1920 px over 1920 pt", display(9, 1920, 1080, 1.0), {}, 1.0, {1920, 1080}},
        {"no screen, mode unreadable", display(9, 800, 600, 0.0), {}, 2.0, {1600, 1200}},
        {"no screen, mode not a number", display(9, 800, 600, nan), {}, 2.0, {1600, 1200}},
        {"no screen, zero points wide", display(9, 0, 600, 1.0), {}, 0.0, {0, 0}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const double scale = SnapshotSize::scale(each.display, each.screens);
        EXPECT_DOUBLE_EQ(scale, each.scale);
        EXPECT_EQ(SnapshotSize::pixels(SnapshotSize::points(each.display, each.screens), scale), each.pixels);
    }
}

TEST(SnapshotSize, AbsurdScalesGiveNoNegativeOrOverflowingSize) {
    const QSize wide(5000, 5000);
    EXPECT_EQ(SnapshotSize::pixels(wide, 1e300), QSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
    EXPECT_EQ(SnapshotSize::pixels(wide, -2.0), QSize(0, 0));
    EXPECT_EQ(SnapshotSize::pixels(wide, std::numeric_limits<double>::quiet_NaN()), QSize(0, 0));
}

class SnapshotRunSize : public SnapshotRunTest {};

TEST_F(SnapshotRunSize, ARetinaSizedScreenIsCapturedAndWrittenAtItsPixelSize) {
    system.displays = {display(7, 3024, 1964)};  // the capture layer counts device pixels
    system.screens = {{7, 2.0, {1512, 982}}};

    runOnce();

    EXPECT_EQ(system.journal->count("capture 7 3024x1964"), 1u);
    EXPECT_THAT(snapshotLines(), ElementsAre("helper snapshot ok for display 7 3024x1964"));
    EXPECT_EQ(platform::JpegWriter::decode(testsupport::readFile(picture(7))).size(), QSize(3024, 1964));
}

}  // namespace

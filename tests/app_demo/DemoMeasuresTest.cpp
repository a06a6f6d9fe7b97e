// The demo's measurements: the state line, the kernel's graphics busy figure, the footprint.
#include "app/shell/demo/DemoMeasures.h"
#include "app/shell/demo/DemoState.h"

#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoMeasuresTest, StateLineListsEveryFactInOrder) {
    DemoState::Facts facts;
    EXPECT_EQ(DemoState::line(facts),
              "occlusionVisible=false active=false live=none frozen=false starts=0 stops=0 stoppedStillAlive=0 "
              "footprint=-1MB");
    facts = {true, true, "com.norvaworks.savers.effect.pulse", true, 12, 11, 2, 87.5};
    EXPECT_EQ(DemoState::line(facts),
              "occlusionVisible=true active=true live=com.norvaworks.savers.effect.pulse frozen=true starts=12 "
              "stops=11 stoppedStillAlive=2 footprint=88MB");
}

TEST(DemoMeasuresTest, GpuBusyIsTheFirstCardThatReportsIt) {
    testsupport::ScratchEnvironment scratch;
    const std::string drm = scratch.root() + "/drm";
    EXPECT_EQ(DemoMeasures::gpuUtil(drm), -1) << "no folder";
    testsupport::writeFile(drm + "/card0/device/vendor", "0x8086\n");
    testsupport::writeFile(drm + "/card0-HDMI-A-1/device/gpu_busy_percent", "99\n");
    EXPECT_EQ(DemoMeasures::gpuUtil(drm), -1) << "connectors and cards without the figure do not count";
    testsupport::writeFile(drm + "/card2/device/gpu_busy_percent", "5\n");
    testsupport::writeFile(drm + "/card1/device/gpu_busy_percent", "37\n");
    EXPECT_EQ(DemoMeasures::gpuUtil(drm), 37);
    testsupport::writeFile(drm + "/card1/device/gpu_busy_percent", "busy\n");
    EXPECT_EQ(DemoMeasures::gpuUtil(drm), 5) << "a card with no number is passed over";
}

TEST(DemoMeasuresTest, TheCpuShareNeedsAMillisecondOfElapsedTime) {
    struct Case {
        double cpuSpent;
        double elapsed;
        double percent;
    };
    const Case cases[] = {
        {0.000117, 0.000003, 0},  // "measure 0": a scheduler tick of CPU over microseconds of clock
        {0, 0, 0},
        {0.0004, 0.000999, 0},
        {0.0005, 0.001, 50},
        {0.5, 1, 50},
        {3, 2, 150},  // more than one core
        {1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cpuSpent << " s over " << c.elapsed << " s");
        EXPECT_DOUBLE_EQ(DemoMeasures::cpuPercent(c.cpuSpent, c.elapsed), c.percent);
    }
}

TEST(DemoMeasuresTest, FootprintReadsTheKernelsKilobytes) {
    EXPECT_DOUBLE_EQ(DemoMeasures::mebibytesOf("Rss:    4096 kB\nPss:    2048 kB\n", "Pss"), 2.0);
    EXPECT_DOUBLE_EQ(DemoMeasures::mebibytesOf("SwapPss:  1024 kB\nPss:\t512 kB\n", "Pss"), 0.5);
    EXPECT_EQ(DemoMeasures::mebibytesOf("Rss: 4096 kB\n", "Pss"), -1);
    EXPECT_EQ(DemoMeasures::mebibytesOf("Pss: many kB\n", "Pss"), -1);
    EXPECT_GT(DemoMeasures::footprintMB(), 1.0);
    EXPECT_GE(DemoMeasures::cpuSeconds(), 0.0);
}

}  // namespace

// The engine's frame ticker on the fake clock: deadlines on a fixed grid, late ticks skip rather
// than burst, interval changes are followed, and a tick may stop the ticker.
#include "engine/FrameTicker.h"
#include "engine/PacingRecorder.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <QObject>

#include <cmath>

using engine::FrameTicker;
using engine::PacingRecorder;

namespace {

constexpr double kInterval = 1.0 / 30.0;

TEST(FrameTicker, TicksOnAGridFromTheStartWithoutDrift) {
    platform::FakeClock clock;
    QObject owner;
    std::vector<double> ticks;
    FrameTicker ticker(&owner, [] { return kInterval; }, [&] { ticks.push_back(clock.now()); });
    const double start = clock.now();
    ticker.start();
    clock.advance(1.0 + 1e-6);
    ASSERT_EQ(ticks.size(), 30u);
    for (std::size_t k = 0; k < ticks.size(); ++k) EXPECT_NEAR(ticks[k], start + (k + 1) * kInterval, 1e-9) << k;
}

TEST(FrameTicker, ALateTickSkipsTheMissedDeadlinesAndRecordsTheGap) {
    platform::FakeClock clock;
    QObject owner;
    PacingRecorder recorder;
    std::vector<double> ticks;
    int count = 0;
    FrameTicker ticker(
        &owner, [] { return kInterval; },
        [&] {
            ticks.push_back(clock.now());
            if (++count == 2) clock.advance(2.5 * kInterval);  // a slow frame
        },
        &recorder);
    const double start = clock.now();
    ticker.start();
    clock.advance(6 * kInterval + 1e-6);
    // Ticks at 1 and 2; the second runs until 4.5, so 3 and 4 are skipped; then 5 and 6.
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_NEAR(ticks[2], start + 5 * kInterval, 1e-9);
    EXPECT_NEAR(ticks[3], start + 6 * kInterval, 1e-9);
    ASSERT_EQ(recorder.intervals().size(), 3u);
    EXPECT_NEAR(recorder.intervals()[1], 3 * kInterval, 1e-9);
    EXPECT_NEAR(recorder.summary().max, 3 * kInterval, 1e-9);
}

TEST(FrameTicker, FollowsAChangedIntervalAndStopsFromInsideATick) {
    platform::FakeClock clock;
    QObject owner;
    double interval = 0.1;
    int count = 0;
    FrameTicker* self = nullptr;
    FrameTicker ticker(&owner, [&] { return interval; }, [&] {
        if (++count == 2) interval = 0.5;
        if (count == 4) self->stop();
    });
    self = &ticker;
    ticker.start();
    clock.advance(0.2 + 1e-6);
    EXPECT_EQ(count, 2);
    clock.advance(0.5);
    EXPECT_EQ(count, 3);
    clock.advance(10);
    EXPECT_EQ(count, 4);
    EXPECT_FALSE(ticker.isRunning());
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST(FrameTicker, UnusableIntervalsFallBackToTheDefaultOrTheShortest) {
    EXPECT_DOUBLE_EQ(FrameTicker::usableInterval(0), kInterval);
    EXPECT_DOUBLE_EQ(FrameTicker::usableInterval(-1), kInterval);
    EXPECT_DOUBLE_EQ(FrameTicker::usableInterval(std::nan("")), kInterval);
    EXPECT_DOUBLE_EQ(FrameTicker::usableInterval(1e-6), 0.001);
    EXPECT_DOUBLE_EQ(FrameTicker::usableInterval(0.05), 0.05);
}

TEST(FrameTicker, StopsWithItsOwner) {
    platform::FakeClock clock;
    int count = 0;
    auto owner = std::make_unique<QObject>();
    FrameTicker ticker(owner.get(), [] { return kInterval; }, [&] { ++count; });
    ticker.start();
    owner.reset();
    clock.advance(1);
    EXPECT_EQ(count, 0);
}

TEST(PacingRecorder, PercentilesByNearestRank) {
    PacingRecorder recorder;
    EXPECT_EQ(recorder.summary().count, 0u);
    for (int i = 1; i <= 200; ++i) recorder.record(i / 1000.0);
    const engine::PacingSummary summary = recorder.summary();
    EXPECT_EQ(summary.count, 200u);
    EXPECT_DOUBLE_EQ(summary.p50, 0.100);
    EXPECT_DOUBLE_EQ(summary.p99, 0.198);
    EXPECT_DOUBLE_EQ(summary.max, 0.200);
    EXPECT_NEAR(summary.mean, 0.1005, 1e-12);
}

}  // namespace

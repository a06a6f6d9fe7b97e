#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <memory>

using platform::FakeClock;
namespace MainQueue = platform::MainQueue;

TEST(FakeClock, RunsWorkInDueOrderOnlyWhenAdvanced) {
    FakeClock clock;
    std::vector<int> ran;
    MainQueue::after(2.0, nullptr, [&] { ran.push_back(2); });
    MainQueue::after(1.0, nullptr, [&] { ran.push_back(1); });
    MainQueue::async(nullptr, [&] { ran.push_back(0); });
    MainQueue::after(1.0, nullptr, [&] { ran.push_back(11); });
    EXPECT_TRUE(ran.empty());
    clock.advance(1.0);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 11}));
    clock.advance(0.999);
    EXPECT_EQ(ran.size(), 3u);
    clock.advance(0.001);
    EXPECT_EQ(ran.back(), 2);
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST(FakeClock, CancelledWorkAndWorkOfDestroyedOwnersNeverRun) {
    FakeClock clock;
    int runs = 0;
    auto owner = std::make_unique<QObject>();
    MainQueue::after(1, owner.get(), [&] { ++runs; });
    auto handle = MainQueue::after(1, nullptr, [&] { ++runs; });
    EXPECT_TRUE(handle.isPending());
    handle.cancel();
    owner.reset();
    clock.advance(5);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(handle.isPending());
}

TEST(FakeClock, WorkScheduledByWorkRunsWithinTheSameAdvance) {
    FakeClock clock;
    std::vector<double> times;
    MainQueue::after(1, nullptr, [&] {
        times.push_back(platform::Clock::now());
        MainQueue::after(1, nullptr, [&] { times.push_back(platform::Clock::now()); });
    });
    const double start = clock.now();
    clock.advance(3);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_DOUBLE_EQ(times[0] - start, 1);
    EXPECT_DOUBLE_EQ(times[1] - start, 2);
}

TEST(RepeatingTimer, TicksAtItsIntervalUntilStoppedOrOwnerGone) {
    FakeClock clock;
    int ticks = 0;
    platform::RepeatingTimer timer;
    timer.start(1.5, nullptr, [&] { ++ticks; });
    clock.advance(4.6);
    EXPECT_EQ(ticks, 3);
    timer.stop();
    clock.advance(10);
    EXPECT_EQ(ticks, 3);

    auto owner = std::make_unique<QObject>();
    timer.start(1, owner.get(), [&] { ++ticks; });
    clock.advance(1);
    owner.reset();
    clock.advance(5);
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(timer.isRunning());
}

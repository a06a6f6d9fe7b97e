#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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

// Something asked to end that ends on its own `endsAfter` seconds later (never when negative); the
// journal notes each step with the fake time since the start.
TEST(Clock, EndPolitelyOrForceWaitsItsChecksThenForces) {
    struct Case {
        const char* what;
        double endsAfter;
        int checks;
        bool endedPolitely;
        std::vector<std::string> journal;
        double elapsed;
    };
    const std::vector<Case> cases = {
        {"ends at once", 0.0, 30, true, {"ask 0.00", "ended 0.00"}, 0.0},
        {"ends while it is waited for", 1.25, 30, true, {"ask 0.00", "ended 1.25"}, 1.3},
        {"ends during the last wait", 2.95, 30, true, {"ask 0.00", "ended 2.95"}, 3.0},
        {"never ends", -1, 30, false, {"ask 0.00", "force 3.00"}, 3.0},
        {"ends too late", 3.05, 30, false, {"ask 0.00", "force 3.00"}, 3.0},
        {"no checks", -1, 0, false, {"ask 0.00", "force 0.00"}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClock clock;
        const double start = clock.now();
        std::vector<std::string> journal;
        bool ended = false;
        const auto note = [&](const char* step) {
            char line[32];
            std::snprintf(line, sizeof line, "%s %.2f", step, platform::Clock::now() - start);
            journal.emplace_back(line);
        };
        const auto end = [&] {
            ended = true;
            note("ended");
        };
        const platform::Clock::Ending ending{
            .ask =
                [&] {
                    note("ask");
                    if (c.endsAfter == 0) end();
                    else if (c.endsAfter > 0) MainQueue::after(c.endsAfter, nullptr, end);
                },
            .ended = [&] { return ended; },
            .force = [&] { note("force"); },
        };

        EXPECT_EQ(platform::Clock::endPolitelyOrForce(ending, c.checks, 0.1), c.endedPolitely);
        EXPECT_EQ(journal, c.journal);
        EXPECT_NEAR(clock.now() - start, c.elapsed, 1e-6);
    }
}

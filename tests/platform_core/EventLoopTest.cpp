// The Qt-free loop on a time the test moves: timers run in due order and only when due, handles
// cancel what they scheduled, work may schedule and cancel work; descriptors report input; signals
// and folder changes arrive as descriptors the loop watches.
#include "platform/core/EventLoop.h"
#include "platform/core/FolderWatch.h"
#include "platform/core/SignalPipe.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using platform::EventLoop;

// Time that moves only when the test says, stopping at each timer that falls due on the way.
struct ManualTime {
    double now = 100.0;
    EventLoop loop{[this] { return now; }};
    void advance(double seconds) {
        const double target = now + seconds;
        for (auto due = loop.nextDue(); due && *due <= target; due = loop.nextDue()) {
            now = std::max(now, *due);
            loop.runDue();
        }
        now = target;
        loop.runDue();
    }
};

TEST(EventLoop, RunsTimersInDueOrderThenInOrderOfSchedulingOnlyWhenDue) {
    ManualTime time;
    std::vector<int> ran;
    auto two = time.loop.after(2.0, [&] { ran.push_back(2); });
    auto one = time.loop.after(1.0, [&] { ran.push_back(1); });
    auto now = time.loop.after(0, [&] { ran.push_back(0); });
    auto alsoOne = time.loop.after(1.0, [&] { ran.push_back(11); });
    EXPECT_TRUE(ran.empty());
    time.advance(1.0);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 11}));
    time.advance(0.999);
    EXPECT_EQ(ran.size(), 3u);
    time.advance(0.001);
    EXPECT_EQ(ran.back(), 2);
    EXPECT_FALSE(two.isPending());
}

TEST(EventLoop, AHandleCancelsItsWorkWhenCancelledReplacedOrGone) {
    ManualTime time;
    int ran = 0;
    auto cancelled = time.loop.after(1, [&] { ran += 1; });
    cancelled.cancel();
    auto replaced = time.loop.after(1, [&] { ran += 10; });
    replaced = time.loop.after(1, [&] { ran += 100; });
    { auto gone = time.loop.after(1, [&] { ran += 1000; }); }
    time.advance(5);
    EXPECT_EQ(ran, 100);
}

TEST(EventLoop, WorkMayScheduleAndCancelWorkOnTheWay) {
    ManualTime time;
    std::vector<std::string> ran;
    EventLoop::Timer later, self, chained;
    later = time.loop.after(2, [&] { ran.push_back("later"); });
    self = time.loop.after(1, [&] {
        ran.push_back("first");
        later.cancel();
        self.cancel();  // its own handle, while it runs
        chained = time.loop.after(0.5, [&] { ran.push_back("chained"); });
    });
    time.advance(3);  // what falls due within the span runs too
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "chained"}));
}

TEST(EventLoop, RepeatsEveryIntervalUntilStopped) {
    ManualTime time;
    int ticks = 0;
    auto timer = time.loop.every(0.25, [&] { ++ticks; });
    for (int step = 0; step < 4; ++step) time.advance(0.25);
    EXPECT_EQ(ticks, 4);
    timer.cancel();
    time.advance(1);
    EXPECT_EQ(ticks, 4);
}

TEST(EventLoop, ReportsInputOnAWatchedDescriptorUntilTheWatchGoes) {
    ManualTime time;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    int reports = 0;
    std::optional<EventLoop::Watch> watch = time.loop.watchReadable(ends[0], [&] {
        char byte;
        if (::read(ends[0], &byte, 1) == 1) ++reports;
    });
    time.loop.turn(0);
    EXPECT_EQ(reports, 0);
    ASSERT_EQ(::write(ends[1], "x", 1), 1);
    time.loop.turn(0);
    EXPECT_EQ(reports, 1);
    watch.reset();
    ASSERT_EQ(::write(ends[1], "y", 1), 1);
    time.loop.turn(0);
    EXPECT_EQ(reports, 1);
    ::close(ends[0]);
    ::close(ends[1]);
}

TEST(EventLoop, RunEndsWithTheStatusQuitGaveFromWork) {
    ManualTime time;
    auto ending = time.loop.after(0, [&] { time.loop.quit(7); });
    EXPECT_EQ(time.loop.run(), 7);
    EXPECT_TRUE(time.loop.hasQuit());
}

TEST(SignalPipe, GivesTheRoutedSignalsInOrderUntilTheirDefaultsComeBack) {
    namespace SignalPipe = platform::SignalPipe;
    ASSERT_GE(SignalPipe::readEnd(), 0);
    ASSERT_TRUE(SignalPipe::route(SIGUSR1));
    ASSERT_TRUE(SignalPipe::route(SIGUSR2));
    ::raise(SIGUSR2);
    ::raise(SIGUSR1);
    EXPECT_EQ(SignalPipe::take(), (std::vector<int>{SIGUSR2, SIGUSR1}));
    EXPECT_TRUE(SignalPipe::take().empty());
    SignalPipe::restoreDefault(SIGUSR1);
    SignalPipe::restoreDefault(SIGUSR2);
    struct sigaction current {};
    sigaction(SIGUSR1, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

TEST(FolderWatch, SeesEntriesChangeAndForgetsAFolderThatGoes) {
    testsupport::ScratchEnvironment scratch;
    const std::filesystem::path folder = std::filesystem::path(scratch.home()) / "watched";
    std::filesystem::create_directories(folder);
    platform::FolderWatch watch;
    ASSERT_GE(watch.descriptor(), 0);
    watch.setFolders({folder.string(), (folder / "missing").string()});
    EXPECT_EQ(watch.folders(), std::vector<std::string>{folder.string()});
    EXPECT_FALSE(watch.takeChanges());

    std::ofstream(folder / "settings.plist") << "x";
    EXPECT_TRUE(watch.takeChanges());
    EXPECT_FALSE(watch.takeChanges());

    std::filesystem::remove_all(folder);
    EXPECT_TRUE(watch.takeChanges());
    EXPECT_TRUE(watch.folders().empty());
    std::filesystem::create_directories(folder);
    watch.setFolders({folder.string()});
    std::ofstream(folder / "again.plist") << "y";
    EXPECT_TRUE(watch.takeChanges());
}

}  // namespace

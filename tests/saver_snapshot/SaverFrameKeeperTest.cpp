#include "app/capture/SaverFrameKeeper.h"
#include "platform/core/Log.h"
#include "tests/saver_snapshot/SnapshotFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>

using namespace snapshottest;
using ::testing::ElementsAre;

namespace {

TEST(SaverFrameKeeper, KeepsAFrameFromTheStartUntilStopped) {
    auto capture = std::make_shared<FakeCapture>();
    capture->addDisplay(5, QSize(16, 8), Qt::red);
    {
        SaverFrameKeeper keeper(5, capture);
        EXPECT_TRUE(keeper.latestFrame().isNull());
        ASSERT_TRUE(keeper.start(16, 8));
        EXPECT_EQ(keeper.latestFrame().size(), QSize(16, 8));
        EXPECT_EQ(SaverFrameKeeper::runningCount(), 1);
        keeper.stop();
        EXPECT_TRUE(keeper.latestFrame().isNull());
        EXPECT_EQ(SaverFrameKeeper::runningCount(), 0);
        EXPECT_FALSE(keeper.start(16, 8)) << "a stopped keeper is not started again";
    }
    {
        SaverFrameKeeper running(5, capture);
        ASSERT_TRUE(running.start(16, 8));
    }  // destroyed while capturing: its thread is joined first
    EXPECT_EQ(SaverFrameKeeper::runningCount(), 0);

    capture->failDisplay(5);
    SaverFrameKeeper failing(5, capture);
    EXPECT_FALSE(failing.start(16, 8));
    EXPECT_FALSE(failing.isRunning());
}

// Gives one frame, then only failed captures, and says when it has been asked `wanted` times.
class FirstFrameOnly : public platform::ScreenCapture {
public:
    platform::RawFrame captureFrame(std::uint32_t, int width, int height) const override {
        std::lock_guard guard(mutex);
        ++calls;
        changed.notify_all();
        if (calls > 1) return {};
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        return platform::RawFrame::fromOpaque(image);
    }
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    mutable int calls = 0;
};

TEST(SaverFrameKeeper, AFailedCaptureNeverReplacesTheKeptFrame) {
    auto capture = std::make_shared<FirstFrameOnly>();
    SaverFrameKeeper keeper(1, capture);
    ASSERT_TRUE(keeper.start(4, 4, 30));
    {
        std::unique_lock guard(capture->mutex);
        capture->changed.wait(guard, [&] { return capture->calls >= 3; });
    }
    EXPECT_FALSE(keeper.latestFrame().isNull());
}

// Plays a script of capture outcomes ('+' a frame, '-' none), then gives frames; journals each call.
class ScriptedCapture : public platform::ScreenCapture {
public:
    explicit ScriptedCapture(std::string script) : script_(std::move(script)) {}

    platform::RawFrame captureFrame(std::uint32_t, int width, int height) const override {
        std::lock_guard guard(mutex);
        const bool gives = journal.size() >= script_.size() || script_[journal.size()] == '+';
        journal += gives ? '+' : '-';
        changed.notify_all();
        if (!gives) return {};
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        return platform::RawFrame::fromOpaque(image);
    }
    void waitForCalls(std::size_t count) const {
        std::unique_lock guard(mutex);
        changed.wait(guard, [&] { return journal.size() >= count; });
    }

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    mutable std::string journal;

private:
    const std::string script_;
};

TEST(SaverFrameKeeper, CapturesThatStartFailingAndThoseThatRecoverAreLoggedOnceEach) {
    platform::LogCapture log;
    const std::string script = "+---++-+";
    auto capture = std::make_shared<ScriptedCapture>(script);
    SaverFrameKeeper keeper(7, capture);
    ASSERT_TRUE(keeper.start(4, 4, 1000));
    capture->waitForCalls(script.size());
    keeper.stop();  // the capture thread is joined: every outcome it saw is noted

    EXPECT_EQ(capture->journal.substr(0, script.size()), script);
    using platform::LogLevel;
    using Line = std::pair<LogLevel, std::string>;
    std::vector<Line> lines;
    for (const platform::LogLine& line : log.lines()) lines.emplace_back(line.level, line.message);
    const Line stopped{LogLevel::Error, "snapshot stream for display 7 stopped: no frame could be captured"};
    const Line resumed{LogLevel::Default, "snapshot stream for display 7 resumed"};
    EXPECT_EQ(lines, (std::vector<Line>{stopped, resumed, stopped, resumed}));
}

TEST(StartFrameKeepers, OneKeeperPerDisplayInScreenOrderSkippingFailures) {
    platform::LogCapture log;
    auto capture = std::make_shared<FakeCapture>();
    capture->addDisplay(10, QSize(8, 8), Qt::red);
    capture->addDisplay(11, QSize(16, 4), Qt::green);
    capture->addDisplay(12, QSize(4, 4), Qt::blue);
    capture->addDisplay(13, QSize(4, 4), Qt::blue);
    capture->failDisplay(13);
    const SaverFrameKeepers keepers = startFrameKeepers(capture, {12, 11});
    std::vector<std::uint32_t> order;
    for (const auto& keeper : keepers) order.push_back(keeper->display());
    EXPECT_THAT(order, ElementsAre(12, 11, 10));
    EXPECT_EQ(keepers[1]->latestFrame().size(), QSize(16, 4));
    EXPECT_THAT(log.messages(),
                ElementsAre("snapshot: stream for display 13 failed: no frame could be captured"));

    auto unavailable = std::make_shared<FakeCapture>();
    unavailable->setUnavailable();
    EXPECT_TRUE(startFrameKeepers(unavailable, {}).empty());
    EXPECT_TRUE(log.contains("snapshot: no capture access (Screen Recording?)"));
}

}  // namespace

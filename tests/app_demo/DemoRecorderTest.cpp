// Frame recordings: pacing against the start, the rate fallbacks, stopping without a recording and
// starting over a running one. The recorder's time is a fake that never sleeps.
#include "app/shell/demo/DemoRecorder.h"

#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <mutex>

namespace {

class DemoRecorderTest : public ::testing::Test {
protected:
    DemoRecorder::Pacing pacing() {
        return {[this] {
                    std::lock_guard lock(mutex);
                    return now;
                },
                [this](double seconds) {
                    std::lock_guard lock(mutex);
                    sleeps.push_back(seconds);
                    now += seconds;
                }};
    }
    DemoRecorder makeRecorder() {
        return DemoRecorder([this](const std::string& path) { remember(path); },
                            [this](const std::string& line) { remember(line); }, pacing());
    }
    void remember(const std::string& entry) {
        std::lock_guard lock(mutex);
        journal.push_back(entry);
    }
    std::vector<std::string> journalCopy() {
        std::lock_guard lock(mutex);
        return journal;
    }
    std::vector<double> sleepsCopy() {
        std::lock_guard lock(mutex);
        return sleeps;
    }

    testsupport::ScratchEnvironment scratch;
    std::mutex mutex;
    double now = 100;
    std::vector<double> sleeps;
    std::vector<std::string> journal;
    int waitSteps = 0;
    std::function<void()> waitStep = [this] {
        ++waitSteps;
        std::this_thread::yield();
    };
};

TEST_F(DemoRecorderTest, StopWithoutARecordingReturnsAtOnce) {
    DemoRecorder recorder = makeRecorder();
    recorder.stop(waitStep);
    EXPECT_EQ(waitSteps, 0);
    EXPECT_TRUE(journalCopy().empty());
}

TEST_F(DemoRecorderTest, FramesArePacedByARateAboveZeroElseTen) {
    const struct {
        double rate;
        double pause;
    } cases[] = {{20, 0.05}, {2.5, 0.4}, {0, 0.1}, {-5, 0.1},
                 {std::numeric_limits<double>::infinity(), 0.1}, {std::nan(""), 0.1}};
    for (const auto& c : cases) {
        sleeps.clear();
        DemoRecorder recorder = makeRecorder();
        recorder.start(scratch.root() + "/frames", c.rate, waitStep);
        while (sleepsCopy().size() < 3) std::this_thread::yield();
        recorder.stop(waitStep);
        const std::vector<double> paused = sleepsCopy();
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(paused[i], c.pause, 1e-9) << c.rate;
    }
}

TEST_F(DemoRecorderTest, FramesAreNumberedInTheNewNestedFolderAndTheEndIsPrinted) {
    const std::string folder = scratch.root() + "/a/b/c";
    DemoRecorder recorder = makeRecorder();
    recorder.start(folder, 10, waitStep);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    while (sleepsCopy().size() < 20) std::this_thread::yield();
    recorder.stop(waitStep);
    const std::vector<std::string> entries = journalCopy();
    ASSERT_GE(entries.size(), 21u);
    EXPECT_EQ(entries[0], folder + "/f00000.png");
    EXPECT_EQ(entries[19], folder + "/f00019.png");
    const std::size_t frames = entries.size() - 1;
    char expected[64];
    std::snprintf(expected, sizeof expected, "rec: %zu frames in %.1fs", frames, frames / 10.0);
    EXPECT_EQ(entries.back(), expected) << "each frame's pause is paced against the start";
}

TEST_F(DemoRecorderTest, StartingWhileRecordingEndsTheRunningRecordingFirst) {
    DemoRecorder recorder = makeRecorder();
    recorder.start(scratch.root() + "/one", 10, waitStep);
    while (sleepsCopy().empty()) std::this_thread::yield();
    recorder.start(scratch.root() + "/two", 10, waitStep);
    std::vector<std::string> entries = journalCopy();
    const auto firstLine = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.starts_with("rec: "); });
    const auto firstOfTwo = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.find("/two/") != std::string::npos; });
    ASSERT_NE(firstLine, entries.end()) << "start waited for the first recording to end";
    EXPECT_LT(firstLine - entries.begin(), firstOfTwo - entries.begin());
    recorder.stop(waitStep);
    entries = journalCopy();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.starts_with("rec: "); }), 2);
    EXPECT_TRUE(entries.back().starts_with("rec: "));
    recorder.stop(waitStep);  // a second stop finds nothing to wait for
}

}  // namespace

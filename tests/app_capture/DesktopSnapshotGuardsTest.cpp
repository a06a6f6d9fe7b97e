#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/app_capture/SnapshotRunFixture.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <future>
#include <optional>

using namespace snapshottest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class SnapshotGuards : public SnapshotRunTest {
protected:
    void SetUp() override { system.displays = {display(4, 64, 40)}; }
};

TEST_F(SnapshotGuards, GenericDesktopRemovesTheFolderBeforeAnyOtherGuard) {
    testsupport::writeFile(picture(4), "old picture");
    setGenericDesktop(true);
    system.engineRunning = true;

    runOnce();

    EXPECT_FALSE(platform::Files::exists(dir()));
    EXPECT_THAT(system.journal->entries(), IsEmpty());
    EXPECT_FALSE(snapshots().isBusy());
}

TEST_F(SnapshotGuards, GenericDesktopRemovalNeverFollowsALink) {
    const std::string elsewhere = platform::Paths::join(scratch.root(), "elsewhere");
    testsupport::writeFile(platform::Paths::join(elsewhere, "keep.jpg"), "not ours");
    platform::Files::createFolders(platform::Paths::parent(dir()));
    ASSERT_EQ(::symlink(elsewhere.c_str(), dir().c_str()), 0);
    setGenericDesktop(true);

    runOnce();
    EXPECT_FALSE(platform::Files::exists(dir()));
    EXPECT_EQ(testsupport::readFile(platform::Paths::join(elsewhere, "keep.jpg")), "not ours");

    platform::Files::createFolders(dir());
    ASSERT_EQ(::symlink(elsewhere.c_str(), platform::Paths::join(dir(), "inner").c_str()), 0);
    runOnce();
    EXPECT_FALSE(platform::Files::exists(dir()));
    EXPECT_EQ(testsupport::readFile(platform::Paths::join(elsewhere, "keep.jpg")), "not ours");
}

TEST_F(SnapshotGuards, OnlyTheBooleanTrueChoosesTheGenericDesktop) {
    for (const platform::Value& value : {platform::Value("true"), platform::Value(1), platform::Value(false)}) {
        SCOPED_TRACE(value.description());
        setGenericDesktop(value);
        ::unlink(picture(4).c_str());
        runOnce();
        EXPECT_TRUE(platform::Files::isRegularFile(picture(4)));
    }
}

struct GuardCase {
    const char* name;
    bool engineRunning;
    double idleSeconds;
    std::vector<std::string> journal;
    bool writes;
};

TEST_F(SnapshotGuards, EngineThenIdleTimeStopTheRunInThatOrder) {
    const std::vector<std::string> fullRun = {"engine", "idle", "displays", "capture 4 64x40"};
    const GuardCase cases[] = {
        {"engine running", true, 0.0, {"engine"}, false},
        {"away 60.1 s", false, 60.1, {"engine", "idle"}, false},
        {"away exactly 60 s", false, 60.0, fullRun, true},
        {"idle time unknown", false, platform::IdleTime::kUnknown, fullRun, true},
        {"at work", false, 3.0, fullRun, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        platform::Files::removeAll(dir());
        system.engineRunning = each.engineRunning;
        system.idleSeconds = each.idleSeconds;
        system.journal->clear();
        DesktopSnapshots snapshots(system.services(), dir());

        snapshots.snapshot().waitForFinished();

        EXPECT_EQ(system.journal->entries(), each.journal);
        EXPECT_EQ(platform::Files::isRegularFile(picture(4)), each.writes);
        EXPECT_FALSE(snapshots.isBusy());
    }
}

// The idle counter is asked only when the answer can have changed: until a minute after the input
// that the last answer counted from, the user cannot have been away for longer.
TEST_F(SnapshotGuards, TheIdleCounterIsAskedOnlyOnceAMinuteCanHavePassedSinceTheKnownInput) {
    platform::FakeClock clock;
    const double start = clock.now();
    double lastInput = 0.0;  // seconds after start, as the step times
    system.idleNow = [&] { return clock.now() - start - lastInput; };
    struct Step {
        double at;
        std::optional<double> inputAt;
        bool asks;
        bool runs;
    };
    const Step steps[] = {
        {0.0, {}, true, true},       // nothing known yet
        {30.0, {}, false, true},
        {60.0, {}, false, true},     // exactly a minute: still goes on
        {60.1, {}, true, false},     // may have been away longer: asked, and away
        {70.0, {}, true, false},     // may have come back meanwhile: asked again
        {80.0, 75.0, true, true},    // came back at 75 s
        {135.0, {}, false, true},    // a minute after 75 s
        {135.5, {}, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("at " + std::to_string(step.at) + " s");
        clock.advance(start + step.at - clock.now());
        if (step.inputAt) lastInput = *step.inputAt;
        const std::size_t asked = system.journal->count("idle");
        const std::size_t ran = system.journal->count("displays");

        runOnce();

        EXPECT_EQ(system.journal->count("idle") - asked, step.asks ? 1u : 0u);
        EXPECT_EQ(system.journal->count("displays") - ran, step.runs ? 1u : 0u);
    }
}

TEST_F(SnapshotGuards, ATriggerDuringARunReturnsAtOnceAndWritesNothing) {
    Gate gate;
    system.still = [&gate](std::uint32_t, int width, int height) {
        gate.waitUntilOpen();
        return greyPicture(width, height);
    };
    QFuture<void> first = snapshots().snapshot();
    ASSERT_TRUE(gate.waitForArrival());
    EXPECT_TRUE(snapshots().isBusy());

    auto second = std::async(std::launch::async, [this] { snapshots().snapshot().waitForFinished(); });
    EXPECT_EQ(second.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(system.journal->count("displays"), 1u);  // the second stopped at the busy test
    EXPECT_FALSE(platform::Files::exists(picture(4)));

    gate.open();
    first.waitForFinished();
    EXPECT_FALSE(snapshots().isBusy());
    EXPECT_EQ(system.journal->count("capture 4 64x40"), 1u);
    EXPECT_TRUE(platform::Files::isRegularFile(picture(4)));
}

TEST_F(SnapshotGuards, MissingCaptureAccessIsLoggedOncePerProcess) {
    system.reachable = false;

    runOnce();
    runOnce();

    EXPECT_THAT(snapshotLines(), ElementsAre("error: helper snapshot: no capture access (Screen Recording?)"));
    EXPECT_FALSE(snapshots().isBusy());
    EXPECT_FALSE(platform::Files::exists(dir()));
}

TEST_F(SnapshotGuards, AnEmptyDisplayListEndsSilentlyAfterMakingTheFolder) {
    system.displays = {};

    runOnce();
    runOnce();

    EXPECT_THAT(snapshotLines(), IsEmpty());
    EXPECT_EQ(system.journal->count("displays"), 2u);
    EXPECT_FALSE(snapshots().isBusy());
    EXPECT_TRUE(platform::Files::isFolder(dir()));
}

}  // namespace

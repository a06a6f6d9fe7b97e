// The supervisor's signal watch: SIGTERM and SIGINT reach its loop as terminate while the watch
// lives, and once it has ended (the supervisor is on its way out) a late one no longer kills the
// process by its default disposition. Run in a child process of its own, as the watch routes
// signals for the whole process.
#include "engine/TerminationWatch.h"
#include "tests/support/AppEnvironment.h"
#include "tests/support/ChildTest.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(TerminationWatchChild, DISABLED_TerminateWhileItWatchesAndALateSignalAfter) {
    platform::EventLoop loop;
    int terminations = 0;
    {
        const engine::TerminationWatch watch(loop, {.terminate = [&] { ++terminations; }});
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_EQ(std::raise(SIGINT), 0);
        loop.turn(10);
        EXPECT_EQ(terminations, 2);
    }
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(std::raise(SIGINT), 0);
}

TEST(TerminationWatch, ASignalAfterTheWatchEndedLeavesTheProcessToEndByItself) {
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild("TerminationWatchChild.DISABLED_TerminateWhileItWatchesAndALateSignalAfter",
                                            testsupport::environmentSeenHere(), &output))
        << output.toStdString();
}

}  // namespace

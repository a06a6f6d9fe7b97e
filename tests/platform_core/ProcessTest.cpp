#include "platform/core/Process.h"

#include <gtest/gtest.h>

using platform::Process::run;

TEST(Process, GivesTheTerminationStatusOrMinusOneWhenItCannotLaunch) {
    EXPECT_EQ(run("/bin/true", {}), 0);
    EXPECT_EQ(run("/bin/sh", {"-c", "exit 3"}), 3);
    // Ended by a signal: the signal's number.
    EXPECT_EQ(run("/bin/sh", {"-c", "kill -KILL $$"}), 9);
    EXPECT_EQ(run("/bin/sh", {"-c", "kill -TERM $$"}), 15);
    EXPECT_EQ(run("/nonexistent/tool", {}), -1);
    EXPECT_EQ(run("sh", {"-c", "exit 0"}), -1);  // no search path, no shell
    EXPECT_EQ(run("/etc/hostname", {}), -1);     // not executable
}

TEST(Process, ArgumentsAreNotInterpretedByAShell) {
    // The argument reaches the tool as one word; no command substitution happens.
    EXPECT_EQ(run("/bin/test", {"$(false)", "=", "$(false)"}), 0);
    EXPECT_EQ(run("/bin/sh", {"-c", "test -t 1 && exit 9; exit 0"}), 0);  // output is not a terminal
}

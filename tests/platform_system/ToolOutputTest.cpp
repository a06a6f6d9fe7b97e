// Tools that the system layer runs (xattr and the like) never write into pipes that nobody reads.
#include "platform/core/Process.h"

#include <gtest/gtest.h>

TEST(ToolOutput, GoesToTheNullDevice) {
    // $$ is the shell itself: its standard output and error, not those of a command substitution.
    EXPECT_EQ(platform::Process::run("/bin/sh", {"-c", "test \"$(readlink /proc/$$/fd/1)\" = /dev/null && "
                                                       "test \"$(readlink /proc/$$/fd/2)\" = /dev/null"}),
              0);
    // Much more output than a pipe holds still lets the tool finish.
    EXPECT_EQ(platform::Process::run("/bin/sh", {"-c", "head -c 4000000 /dev/zero; head -c 4000000 /dev/zero >&2; exit 3"}), 3);
}

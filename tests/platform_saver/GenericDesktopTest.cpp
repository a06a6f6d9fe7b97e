#include "platform/saver/GenericDesktop.h"

#include "platform/core/Env.h"
#include "tests/support/ChildTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

namespace GenericDesktop = platform::GenericDesktop;

// The launch value, read once per process: each case runs in a process of its own, started with it.
TEST(GenericDesktop, FollowsTheProcessRequestOverTheLaunchValueWithoutTouchingTheEnvironment) {
    for (const char* launch : {"1", "0", "true", ""}) {
        QString output;
        EXPECT_TRUE(testsupport::runTestInChild("GenericDesktopChild.DISABLED_RequestAndLaunchValue",
                                                testsupport::environmentWith(GenericDesktop::kVariable, launch),
                                                &output))
            << "launched with \"" << launch << "\": " << output.toStdString();
    }
}

TEST(GenericDesktopChild, DISABLED_RequestAndLaunchValue) {
    const std::optional<std::string> launch = platform::Env::get(GenericDesktop::kVariable);
    const bool launchedWithIt = launch == "1";
    const auto environmentUnchanged = [&launch] {
        const char* now = std::getenv(GenericDesktop::kVariable);
        return now && launch && *launch == now;
    };

    EXPECT_EQ(GenericDesktop::launchedWithIt(), launchedWithIt);
    EXPECT_EQ(GenericDesktop::isAskedFor(), launchedWithIt);
    GenericDesktop::setAskedFor(true);
    EXPECT_TRUE(GenericDesktop::isAskedFor());
    EXPECT_TRUE(environmentUnchanged());
    GenericDesktop::setAskedFor(false);
    EXPECT_EQ(GenericDesktop::isAskedFor(), launchedWithIt);
    EXPECT_EQ(GenericDesktop::launchedWithIt(), launchedWithIt);
    EXPECT_TRUE(environmentUnchanged());
}

}  // namespace

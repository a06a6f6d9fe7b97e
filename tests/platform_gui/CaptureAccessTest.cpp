#include "platform/gui/CaptureAccess.h"

#include "platform/core/Env.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace CaptureAccess = platform::CaptureAccess;

TEST(CaptureAccess, GrantedWhenTheRootWindowCanBeRead) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
    EXPECT_TRUE(CaptureAccess::preflight());
    EXPECT_TRUE(CaptureAccess::request());
}

TEST(CaptureAccess, NotGrantedWithoutADisplay) {
    // A fresh process, so that no X connection is open yet when DISPLAY goes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!platform::Env::unsetBeforeThreads("DISPLAY")) std::_Exit(2);
            std::_Exit(CaptureAccess::preflight() || CaptureAccess::request() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(CaptureAccess, ScopedAnswersNestAndRestore) {
    const bool real = CaptureAccess::preflight();
    {
        CaptureAccess::ScopedAnswer denied(false);
        EXPECT_FALSE(CaptureAccess::preflight());
        {
            CaptureAccess::ScopedAnswer granted(true);
            EXPECT_TRUE(CaptureAccess::request());
        }
        EXPECT_FALSE(CaptureAccess::request());
    }
    EXPECT_EQ(CaptureAccess::preflight(), real);
}

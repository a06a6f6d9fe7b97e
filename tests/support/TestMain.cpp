// Every test binary runs inside a QApplication (offscreen unless a display is chosen), so models,
// timers and widgets behave as in the programs. A test process on X11 gets an X server of its own:
// its windows cover, uncover and take the focus from nobody else's, whatever runs alongside.
//
// The process environment takes its final form here, before the first thread starts (the scratch
// machine, the platform, the display); a test that changes it while other threads run fails.
#include "platform/core/Env.h"
#include "tests/support/EnvironmentChanges.h"
#include "tests/support/OwnServers.h"
#include "tests/support/ScratchMachine.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class NoEnvironmentChangeWhileThreaded : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { testsupport::EnvironmentChanges::takeThreaded(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        const auto changes = testsupport::EnvironmentChanges::takeThreaded();
        EXPECT_TRUE(changes.empty()) << "the environment changed while other threads ran: "
                                     << testsupport::EnvironmentChanges::describe(changes);
    }
};

}  // namespace

int main(int argc, char** argv) {
    testsupport::prepareScratchMachine();
    const auto platform = platform::Env::get("QT_QPA_PLATFORM");
    const bool wantsX11 = platform == "xcb";
    if ((!platform || wantsX11) && !platform::Env::isSet("DISPLAY") && !platform::Env::isSet("WAYLAND_DISPLAY")) {
        if (wantsX11) std::fprintf(stderr, "no X display: running on the offscreen platform instead\n");
        platform::Env::setBeforeThreads("QT_QPA_PLATFORM", "offscreen");
    } else if (wantsX11) {
        testsupport::useOwnDisplay();
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NoEnvironmentChangeWhileThreaded);
    return RUN_ALL_TESTS();
}

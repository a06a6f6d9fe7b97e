// Every test binary runs inside a QApplication (offscreen unless a display is chosen), so models,
// timers and widgets behave as in the programs. A test process on X11 gets an X server of its own:
// its windows cover, uncover and take the focus from nobody else's, whatever runs alongside.
#include "tests/support/OwnServers.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool wantsX11 = platform && std::strcmp(platform, "xcb") == 0;
    if ((!platform || wantsX11) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        if (wantsX11) std::fprintf(stderr, "no X display: running on the offscreen platform instead\n");
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    } else if (wantsX11) {
        testsupport::useOwnDisplay();
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

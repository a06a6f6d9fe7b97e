// Every test binary runs inside a QApplication (offscreen unless a display is chosen), so models,
// timers and widgets behave as in the programs.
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
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

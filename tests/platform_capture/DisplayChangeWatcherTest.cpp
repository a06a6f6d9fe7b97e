#include "platform/capture/DisplayChangeWatcher.h"
#include "tests/platform_capture/TestDisplay.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

using platform::DisplayChangeWatcher;

TEST(DisplayChangeWatcher, ReportsChangesOfTheCurrentDesktopOnly) {
    if (!capturetest::hasDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
    capturetest::TestDisplay screen;
    ASSERT_TRUE(screen.isOpen());
    DisplayChangeWatcher watcher;
    ASSERT_TRUE(watcher.watchesSpaces());
    int spaces = 0, screens = 0;
    QObject::connect(&watcher, &DisplayChangeWatcher::spaceChanged, [&] { ++spaces; });
    QObject::connect(&watcher, &DisplayChangeWatcher::screensChanged, [&] { ++screens; });

    // Another root property changes first; the events come in order, so once the desktop change
    // has arrived the other one has been seen and passed over.
    const std::uint32_t other = 5, desktop = 1;
    screen.setRootCardinal("_NORVA_TEST_OTHER", &other);
    screen.setRootCardinal("_NET_CURRENT_DESKTOP", &desktop);
    ASSERT_TRUE(capturetest::waitUntil([&] { return spaces >= 1; }));
    EXPECT_EQ(spaces, 1);

    screen.setRootCardinal("_NET_CURRENT_DESKTOP", nullptr);
    ASSERT_TRUE(capturetest::waitUntil([&] { return spaces >= 2; }));
    EXPECT_EQ(spaces, 2);
    EXPECT_EQ(screens, 0);
}

TEST(DisplayChangeWatcher, ReportsScreenGeometryChanges) {
    DisplayChangeWatcher watcher;
    int screens = 0;
    QObject::connect(&watcher, &DisplayChangeWatcher::screensChanged, [&] { ++screens; });
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    emit primary->geometryChanged(primary->geometry());
    EXPECT_EQ(screens, 1);
}

TEST(DisplayChangeWatcher, WatchesNoSpacesWithoutX) {
    if (capturetest::hasDisplay()) GTEST_SKIP() << "only without an X display";
    EXPECT_FALSE(DisplayChangeWatcher().watchesSpaces());
}

#include "app/capture/ApplicationScreens.h"
#include "platform/gui/Screens.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <future>

TEST(ApplicationScreens, ListsQtsScreensOnTheGuiThreadOnly) {
    const auto screens = ApplicationScreens().list();
    ASSERT_EQ(screens.size(), static_cast<std::size_t>(platform::Screens::all().size()));
    ASSERT_FALSE(screens.empty());
    for (std::size_t index = 0; index < screens.size(); ++index) {
        const QScreen* screen = platform::Screens::all().at(static_cast<qsizetype>(index));
        EXPECT_EQ(screens[index].displayId, platform::Screens::displayID(screen));
        EXPECT_EQ(screens[index].backingScale, platform::Screens::backingScale(screen));
        EXPECT_EQ(screens[index].points, screen->geometry().size());
        EXPECT_NE(screens[index].displayId, 0u);
    }

    const auto elsewhere = std::async(std::launch::async, [] { return ApplicationScreens().list(); }).get();
    EXPECT_TRUE(elsewhere.empty());
}

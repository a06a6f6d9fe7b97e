#include "platform/gui/AppState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

using platform::AppState;

TEST(AppState, BecameActiveFollowsQtsApplicationState) {
    int count = 0;
    QObject receiver;
    QObject::connect(&AppState::shared(), &AppState::becameActive, &receiver, [&] { ++count; });
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationHidden);
    EXPECT_EQ(count, 0);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(count, 1);
}

TEST(AppState, ActivateMakesTheGivenWindowTheActiveOne) {
    QWidget first;
    QWidget second;
    first.show();
    second.show();
    AppState::shared().activate(&first);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &first);
    EXPECT_TRUE(AppState::shared().isActive());

    AppState::shared().activate(&second);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &second);
}

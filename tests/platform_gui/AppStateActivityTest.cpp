#include "platform/gui/AppState.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <string>

using platform::AppState;

namespace {

// Records the activity signals as "+" (became active) and "-" (resigned).
struct ActivityJournal {
    ActivityJournal() {
        QObject::connect(&AppState::shared(), &AppState::becameActive, &receiver, [this] { entries += "+"; });
        QObject::connect(&AppState::shared(), &AppState::resignedActive, &receiver, [this] { entries += "-"; });
    }
    QObject receiver;
    std::string entries;
};

}  // namespace

TEST(AppStateActivity, ResignedActiveComesOnlyWhenAnActiveAppLosesTheFocus) {
    ActivityJournal journal;
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationHidden);  // inactive already
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(journal.entries, "+-+");
}

TEST(AppStateActivity, ATestSetStateWinsOverQtUntilCleared) {
    ActivityJournal journal;
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    AppState::shared().setActiveForTesting(false);
    EXPECT_FALSE(AppState::shared().isActive());
    emit qApp->applicationStateChanged(Qt::ApplicationActive);  // ignored while set
    AppState::shared().setActiveForTesting(false);              // no change, no signal
    AppState::shared().setActiveForTesting(true);
    EXPECT_TRUE(AppState::shared().isActive());
    AppState::shared().setActiveForTesting(std::nullopt);
    EXPECT_EQ(AppState::shared().isActive(), QGuiApplication::applicationState() == Qt::ApplicationActive);
    EXPECT_EQ(journal.entries.substr(0, 3), "+-+");
}

TEST(AppStateActivity, ADeactivatedAppIsInactiveUntilItIsActivatedAgain) {
    ActivityJournal journal;
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    AppState::shared().deactivate();
    EXPECT_FALSE(AppState::shared().isActive());
    AppState::shared().deactivate();  // inactive already: no second signal
    emit qApp->applicationStateChanged(Qt::ApplicationActive);  // the desktop reports it active anew
    AppState::shared().deactivate();
    EXPECT_EQ(journal.entries, "+-+-");
    AppState::shared().activate();
    EXPECT_EQ(AppState::shared().isActive(), QGuiApplication::applicationState() == Qt::ApplicationActive);
}

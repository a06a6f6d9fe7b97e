#include "platform/gui/AppState.h"

#include <QApplication>
#include <QWidget>

#include <utility>

namespace platform {

AppState& AppState::shared() {
    static AppState* state = new AppState();  // lives as long as the process
    return *state;
}

AppState::AppState() : lastActive_(QGuiApplication::applicationState() == Qt::ApplicationActive) {
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) deactivated_ = false;
        if (!testedActive_) changeActivity(state == Qt::ApplicationActive);
    });
}

void AppState::changeActivity(bool active) {
    const bool was = lastActive_;
    lastActive_ = active;
    if (active) emit becameActive();
    else if (was) emit resignedActive();
}

void AppState::setActiveForTesting(std::optional<bool> active) {
    testedActive_ = active;
    const bool now = isActive();
    if (now != lastActive_) changeActivity(now);
}

void AppState::activate(QWidget* window) {
    if (std::exchange(deactivated_, false) && isActive() != lastActive_) changeActivity(isActive());
    if (!window) window = QApplication::activeWindow();
    if (!window) {
        for (QWidget* candidate : QApplication::topLevelWidgets()) {
            if (candidate->isVisible()) {
                window = candidate;
                break;
            }
        }
    }
    if (!window) return;
    window->raise();
    window->activateWindow();
}

void AppState::deactivate() {
    QApplication::setActiveWindow(nullptr);
    deactivated_ = true;
    if (lastActive_ && !testedActive_) changeActivity(false);
}

bool AppState::isActive() const {
    if (testedActive_) return *testedActive_;
    if (deactivated_) return false;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

}  // namespace platform

#include "platform/gui/AppState.h"

#include <QApplication>
#include <QWidget>

namespace platform {

AppState& AppState::shared() {
    static AppState* state = new AppState();  // lives as long as the process
    return *state;
}

AppState::AppState() : lastActive_(QGuiApplication::applicationState() == Qt::ApplicationActive) {
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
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

bool AppState::isActive() const {
    if (testedActive_) return *testedActive_;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

}  // namespace platform

#include "platform/gui/AppState.h"

#include <QApplication>
#include <QWidget>

namespace platform {

AppState& AppState::shared() {
    static AppState* state = new AppState();  // lives as long as the process
    return *state;
}

AppState::AppState() {
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) emit becameActive();
    });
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

bool AppState::isActive() const { return QGuiApplication::applicationState() == Qt::ApplicationActive; }

}  // namespace platform

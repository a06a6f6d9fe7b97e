#include "engine/InputEndWatcher.h"

#include "platform/core/Clock.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWindow>

namespace engine {

InputEndWatcher::InputEndWatcher(MouseMoveJudge judge, QObject* parent) : QObject(parent), judge_(judge) {}

void InputEndWatcher::watch(QWindow* window) {
    if (window) window->installEventFilter(this);
}

bool InputEndWatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        end(QStringLiteral("key"));
        return true;
    case QEvent::MouseButtonPress:
        end(QStringLiteral("click"));
        return true;
    case QEvent::MouseMove: {
        const QPoint position = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (judge_.isRealMove(PixelPoint{position.x(), position.y()}, platform::Clock::now()))
            end(QStringLiteral("mouse movement"));
        return false;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

void InputEndWatcher::end(const QString& reason) {
    if (ended_) return;
    ended_ = true;
    emit inputEnded(reason);
}

}  // namespace engine

#include "engine/WindowClosedWatcher.h"

#include <QEvent>
#include <QWidget>

namespace engine {

WindowClosedWatcher::WindowClosedWatcher(QWidget* window, QObject* parent) : QObject(parent) {
    if (window) window->installEventFilter(this);
}

bool WindowClosedWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close || event->type() == QEvent::Hide) emit closed();
    return QObject::eventFilter(watched, event);
}

}  // namespace engine

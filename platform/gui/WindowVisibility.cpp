#include "platform/gui/WindowVisibility.h"

#include "platform/gui/X11Occlusion.h"

#include <QEvent>
#include <QWidget>

namespace platform {

WindowVisibility* WindowVisibility::of(QWidget* widget) {
    if (!widget) return nullptr;
    QWidget* window = widget->window();
    if (auto* existing = window->findChild<WindowVisibility*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new WindowVisibility(window);
}

WindowVisibility::WindowVisibility(QWidget* window)
    : QObject(window), window_(window), miniaturized_(window->isMinimized()) {
    window->installEventFilter(this);
    x11_ = X11Occlusion::follow(window, [this](bool covered) { setOccluded(covered); }, this);
}

bool WindowVisibility::isSeen() const { return window_ && window_->isVisible() && !occluded_ && !miniaturized_; }

void WindowVisibility::setOccluded(bool occluded) {
    if (occluded_ == occluded) return;
    occluded_ = occluded;
    emit occlusionChanged();
}

void WindowVisibility::setMiniaturized(bool value) {
    if (miniaturized_ == value) return;
    miniaturized_ = value;
    if (value) emit miniaturized();
    else emit deminiaturized();
}

bool WindowVisibility::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::WinIdChange:
            if (x11_) x11_->watchNativeWindow();
            break;
        case QEvent::Show:
            if (x11_) x11_->watchNativeWindow();
            emit occlusionChanged();
            break;
        case QEvent::Hide:
            emit occlusionChanged();
            break;
        case QEvent::WindowStateChange:
            setMiniaturized(window_->isMinimized());
            break;
        case QEvent::Close:
            emit willClose();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform

#include "engine/HostWindow.h"

#include <QResizeEvent>
#include <QScreen>

namespace engine {

namespace {

Qt::WindowFlags flagsFor(HostWindowKind kind) {
    switch (kind) {
    case HostWindowKind::FullScreen:
        // Bypassing the window manager keeps panels and docks from staying above the saver.
        return Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint;
    case HostWindowKind::Preview:
        return Qt::Window;
    case HostWindowKind::Offstage:
        return Qt::Window | Qt::FramelessWindowHint;
    }
    return Qt::Window;
}

}  // namespace

HostWindow::HostWindow(HostWindowKind kind, QScreen* screen, const QRect& geometry)
    : QWidget(nullptr, flagsFor(kind)), kind_(kind), screen_(screen) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (kind == HostWindowKind::Offstage) setAttribute(Qt::WA_DontShowOnScreen);
    if (kind == HostWindowKind::FullScreen) setCursor(Qt::BlankCursor);
    // Black under the saver until it draws, like the system's own engine.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::black);
    setPalette(background);
    if (screen) setScreen(screen);
    setGeometry(geometry);
}

void HostWindow::setView(platform::ScreenSaverView* view) {
    view_ = view;
    if (!view) return;
    view->setParent(this);
    fitViewToWindow();
}

void HostWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitViewToWindow();
}

void HostWindow::fitViewToWindow() {
    if (view_) view_->setFrame(QRectF(QPointF(0, 0), QSizeF(size())));
}

}  // namespace engine

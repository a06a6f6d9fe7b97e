#include "app/preview/PreviewWindow.h"

#include "platform/saver/View.h"

#include <QResizeEvent>
#include <QScreen>

PreviewWindow::PreviewWindow(QScreen* screen)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      container_(new platform::View(QRectF(QPointF(0, 0), QSizeF(screen->geometry().size())))) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCursor(Qt::BlankCursor);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::black);
    setPalette(background);
    container_->setParent(this);
    container_->show();
    setScreen(screen);
    setGeometry(screen->geometry());
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    container_->setFrame(QRectF(QPointF(0, 0), QSizeF(event->size())));
}

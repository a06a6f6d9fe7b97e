#include "platform/saver/ScreenSaverView.h"

#include <QPaintEvent>
#include <QPainter>

namespace platform {

ScreenSaverView::ScreenSaverView(const QRectF& frame, bool isPreview) : View(frame), isPreview_(isPreview) {}

ScreenSaverView::~ScreenSaverView() = default;

void ScreenSaverView::startAnimation() { animating_ = true; }

void ScreenSaverView::stopAnimation() { animating_ = false; }

void ScreenSaverView::animateOneFrame() {}

void ScreenSaverView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
}

}  // namespace platform

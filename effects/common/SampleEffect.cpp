#include "effects/common/SampleEffect.h"

SampleEffect::SampleEffect(const QRectF& frame, bool isPreview) : ScreenSaverView(frame, isPreview) {}

void SampleEffect::startAnimation() {
    ScreenSaverView::startAnimation();
    frame_ = 0;
    update();
}

void SampleEffect::animateOneFrame() {
    ++frame_;
    update();
}

void SampleEffect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, bounds().size(), frame_);
}

#include "effects/common/SampleEffect.h"

SampleEffect::SampleEffect(const QRectF& frame, bool isPreview) : ScreenSaverView(frame, isPreview) {}

void SampleEffect::startAnimation() {
    ScreenSaverView::startAnimation();
    frame_ = 0;
    update();
}

QRegion SampleEffect::changedArea(long frame) const {
    const QSizeF size = bounds().size();
    return ::changedArea(footprints(size, frame), footprints(size, frame + 1)) & rect();
}

void SampleEffect::animateOneFrame() {
    const QRegion changed = changedArea(frame_);
    ++frame_;
    update(changed);
}

void SampleEffect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, bounds().size(), frame_);
}

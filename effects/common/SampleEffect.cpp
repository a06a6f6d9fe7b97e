#include "effects/common/SampleEffect.h"

namespace {

// Past this share of their bounding box, the runs give way to the box: one pass over the layers and
// one copy cost less than many that together span nearly as much.
constexpr struct {
    long long numerator, denominator;
} kMostOfTheBox{3, 4};

}  // namespace

SampleEffect::SampleEffect(const QRectF& frame, bool isPreview) : ScreenSaverView(frame, isPreview) {}

void SampleEffect::startAnimation() {
    ScreenSaverView::startAnimation();
    frame_ = 0;
    update();
}

QRegion SampleEffect::changedArea(long frame) const {
    const QSizeF size = bounds().size();
    const QRegion region = rowCover(::changedArea(footprints(size, frame), footprints(size, frame + 1)), rect());
    long long area = 0;
    for (const QRect& part : region) area += static_cast<long long>(part.width()) * part.height();
    const QRect box = region.boundingRect();
    if (area * kMostOfTheBox.denominator >= static_cast<long long>(box.width()) * box.height() * kMostOfTheBox.numerator)
        return box;
    return region;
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

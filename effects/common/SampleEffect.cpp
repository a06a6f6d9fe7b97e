#include "effects/common/SampleEffect.h"

namespace {

// A frame asks for at most this many rectangles. Each rectangle costs a pass over the layers below
// and above the effect and a copy to the X server of its own: at 1920x1080 four large rectangles
// cost less than eight or more tight ones, while one or two make far-apart parts repaint most of
// the screen.
constexpr std::size_t kMostRepaintRects = 4;
// Past this share of their bounding box, the rectangles (their overlaps counted twice) give way to
// the box: one pass and one copy cost less than several that together span nearly as much.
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
    std::vector<QRect> changed = ::changedArea(footprints(size, frame), footprints(size, frame + 1));
    for (QRect& part : changed) part &= rect();
    QRegion region;
    long long area = 0;
    for (const QRect& part : coarsened(std::move(changed), kMostRepaintRects)) {
        region += part;
        area += static_cast<long long>(part.width()) * part.height();
    }
    // Rectangles that fill most of their bounding box repaint faster as that one box.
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

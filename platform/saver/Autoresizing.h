#pragma once
// How a view's frame follows a change of its superview's size. Views here are flipped: the origin
// is at the top left and y grows downwards, so the "min" margin of an axis is the left or the top
// one and the "max" margin the right or the bottom one.
#include <QRectF>
#include <QSizeF>

namespace platform {

// The mask bits; combine with |. 0 keeps the frame as it is (fixed margins at the min side).
enum AutoresizingMask : unsigned {
    ViewNotSizable = 0,
    ViewMinXMargin = 1,
    ViewWidthSizable = 2,
    ViewMaxXMargin = 4,
    ViewMinYMargin = 8,
    ViewHeightSizable = 16,
    ViewMaxYMargin = 32,
};

// The frame a subview gets when its superview goes from `oldSuperviewSize` to `newSuperviewSize`.
// Per axis, the change is shared among the flexible parts (min margin, size, max margin) in
// proportion to their current lengths, or evenly when those lengths add up to nothing; with no
// flexible part the frame stays. A size never goes below 0.
QRectF autoresizedFrame(const QRectF& frame, unsigned mask, const QSizeF& oldSuperviewSize,
                        const QSizeF& newSuperviewSize);

}  // namespace platform

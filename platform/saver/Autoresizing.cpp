#include "platform/saver/Autoresizing.h"

#include <algorithm>

namespace platform {

namespace {

struct Span {
    double origin;
    double length;
};

Span resizedSpan(Span span, double oldExtent, double newExtent, bool minFlexible, bool lengthFlexible,
                 bool maxFlexible) {
    const double delta = newExtent - oldExtent;
    const int flexibleCount = int(minFlexible) + int(lengthFlexible) + int(maxFlexible);
    if (delta == 0 || flexibleCount == 0) return span;

    const double minMargin = std::max(0.0, span.origin);
    const double length = std::max(0.0, span.length);
    const double maxMargin = std::max(0.0, oldExtent - span.origin - span.length);
    const double flexibleTotal =
        (minFlexible ? minMargin : 0.0) + (lengthFlexible ? length : 0.0) + (maxFlexible ? maxMargin : 0.0);
    auto shareOf = [&](bool flexible, double part) {
        if (!flexible) return 0.0;
        return flexibleTotal > 0 ? delta * part / flexibleTotal : delta / flexibleCount;
    };

    Span result = span;
    result.origin += shareOf(minFlexible, minMargin);
    result.length = std::max(0.0, span.length + shareOf(lengthFlexible, length));
    return result;
}

}  // namespace

QRectF autoresizedFrame(const QRectF& frame, unsigned mask, const QSizeF& oldSuperviewSize,
                        const QSizeF& newSuperviewSize) {
    const Span x = resizedSpan({frame.x(), frame.width()}, oldSuperviewSize.width(), newSuperviewSize.width(),
                               mask & ViewMinXMargin, mask & ViewWidthSizable, mask & ViewMaxXMargin);
    const Span y = resizedSpan({frame.y(), frame.height()}, oldSuperviewSize.height(), newSuperviewSize.height(),
                               mask & ViewMinYMargin, mask & ViewHeightSizable, mask & ViewMaxYMargin);
    return {x.origin, y.origin, x.length, y.length};
}

}  // namespace platform

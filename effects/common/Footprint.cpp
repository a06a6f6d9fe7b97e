#include "effects/common/Footprint.h"

#include <algorithm>
#include <cmath>

namespace {

// Antialiased edges and the curves' approximation reach this far past the exact geometry.
constexpr double kEdgeMargin = 2.0;
// Rows per band of a ring's area: fewer, larger rectangles against a closer fit.
constexpr int kBandHeight = 16;

// Half the width of a circle of `radius` at `distance` from its centre row; 0 outside it.
double halfWidth(double radius, double distance) {
    return distance >= radius ? 0.0 : std::sqrt(radius * radius - distance * distance);
}

}  // namespace

Footprint boxFootprint(const QRectF& extent) {
    return {extent, QRegion(extent.adjusted(-kEdgeMargin, -kEdgeMargin, kEdgeMargin, kEdgeMargin).toAlignedRect())};
}

Footprint ringFootprint(const QPointF& centre, double inner, double outer, const QRect& clip) {
    inner = std::max(0.0, inner - kEdgeMargin);
    outer += kEdgeMargin;
    const QRectF extent(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    QRegion area;
    const int top = std::max(clip.top(), int(std::floor(extent.top())));
    const int bottom = std::min(clip.bottom() + 1, int(std::ceil(extent.bottom())));
    for (int bandTop = top; bandTop < bottom; bandTop += kBandHeight) {
        const int bandBottom = std::min(bandTop + kBandHeight, bottom);
        const double above = centre.y() - bandBottom, below = bandTop - centre.y();
        const double nearest = std::max({0.0, above, below});
        const double farthest = std::max(std::abs(centre.y() - bandTop), std::abs(centre.y() - bandBottom));
        const double outerHalf = halfWidth(outer, nearest), innerHalf = halfWidth(inner, farthest);
        const int left = int(std::floor(centre.x() - outerHalf)), right = int(std::ceil(centre.x() + outerHalf));
        const int holeLeft = int(std::ceil(centre.x() - innerHalf)), holeRight = int(std::floor(centre.x() + innerHalf));
        const int height = bandBottom - bandTop;
        if (holeLeft >= holeRight) {
            area += QRect(left, bandTop, right - left, height);
        } else {
            area += QRect(left, bandTop, holeLeft - left, height);
            area += QRect(holeRight, bandTop, right - holeRight, height);
        }
    }
    return {extent, area & clip};
}

QRegion changedArea(const std::vector<Footprint>& before, const std::vector<Footprint>& after) {
    QRegion changed;
    const std::size_t parts = std::max(before.size(), after.size());
    for (std::size_t i = 0; i < parts; ++i) {
        const Footprint* old = i < before.size() ? &before[i] : nullptr;
        const Footprint* now = i < after.size() ? &after[i] : nullptr;
        if (old && now && old->extent == now->extent) continue;
        if (old) changed += old->area;
        if (now) changed += now->area;
    }
    return changed;
}

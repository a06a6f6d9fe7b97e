#include "effects/common/Footprint.h"

#include <algorithm>
#include <cmath>

namespace {

// Antialiased edges and the curves' approximation reach this far past the exact geometry.
constexpr double kEdgeMargin = 2.0;

QRect covering(const QRectF& exact) {
    return exact.adjusted(-kEdgeMargin, -kEdgeMargin, kEdgeMargin, kEdgeMargin).toAlignedRect();
}

// The grid row that pixel row `y` lies in (rows below zero included).
int rowOf(int y) { return y >= 0 ? y / kCoverRowHeight : -((-y + kCoverRowHeight - 1) / kCoverRowHeight); }

// A run of pixels in one grid row.
struct Run {
    int row, left, right;
    bool operator<(const Run& other) const { return row != other.row ? row < other.row : left < other.left; }
};

// The runs sorted, and those that overlap or touch within a row joined.
std::vector<Run> joined(std::vector<Run> runs) {
    std::sort(runs.begin(), runs.end());
    std::vector<Run> kept;
    for (const Run& run : runs) {
        if (!kept.empty() && kept.back().row == run.row && run.left <= kept.back().right + 1)
            kept.back().right = std::max(kept.back().right, run.right);
        else
            kept.push_back(run);
    }
    return kept;
}

}  // namespace

Footprint boxFootprint(const QRectF& extent) { return {extent, {covering(extent)}}; }

Footprint ringFootprint(const QPointF& centre, double inner, double outer) {
    const QRectF extent(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRect box = covering(extent);
    const double reach = outer + kEdgeMargin;
    const double hole = std::max(0.0, inner - kEdgeMargin);
    std::vector<QRect> area;
    for (int row = rowOf(box.top()); row <= rowOf(box.bottom()); ++row) {
        const double top = double(row) * kCoverRowHeight, bottom = top + kCoverRowHeight;
        const double nearest = centre.y() >= top && centre.y() <= bottom
                                   ? 0.0
                                   : std::min(std::abs(top - centre.y()), std::abs(bottom - centre.y()));
        const double farthest = std::max(std::abs(top - centre.y()), std::abs(bottom - centre.y()));
        if (nearest >= reach) continue;
        // Half the widths of the ring's outer edge where the row comes nearest the centre, and of
        // the hole where the row is farthest from it: the stroke lies between the two.
        const double outerHalf = std::sqrt(reach * reach - nearest * nearest);
        const double holeHalf = farthest < hole ? std::sqrt(hole * hole - farthest * farthest) : 0.0;
        const double left = centre.x() - outerHalf, right = centre.x() + outerHalf;
        if (holeHalf < 1.0) {
            area.push_back(QRectF(left, top, right - left, kCoverRowHeight).toAlignedRect());
            continue;
        }
        area.push_back(QRectF(left, top, outerHalf - holeHalf, kCoverRowHeight).toAlignedRect());
        area.push_back(QRectF(centre.x() + holeHalf, top, outerHalf - holeHalf, kCoverRowHeight).toAlignedRect());
    }
    return {extent, area};
}

std::vector<QRect> changedArea(const std::vector<Footprint>& before, const std::vector<Footprint>& after) {
    std::vector<QRect> changed;
    const std::size_t parts = std::max(before.size(), after.size());
    for (std::size_t i = 0; i < parts; ++i) {
        const Footprint* old = i < before.size() ? &before[i] : nullptr;
        const Footprint* now = i < after.size() ? &after[i] : nullptr;
        if (old && now && old->extent == now->extent) continue;
        // A box that moved less than its size: one box over both places, as coarsening would merge them.
        if (old && now && old->area.size() == 1 && now->area.size() == 1 && old->area[0].intersects(now->area[0])) {
            changed.push_back(old->area[0].united(now->area[0]));
            continue;
        }
        if (old) changed.insert(changed.end(), old->area.begin(), old->area.end());
        if (now) changed.insert(changed.end(), now->area.begin(), now->area.end());
    }
    return changed;
}

QRegion rowCover(const std::vector<QRect>& rects, const QRect& bounds) {
    std::vector<Run> runs;
    for (const QRect& rect : rects) {
        const QRect inside = rect & bounds;
        if (inside.isEmpty()) continue;
        for (int row = rowOf(inside.top()); row <= rowOf(inside.bottom()); ++row)
            runs.push_back({row, inside.left(), inside.right()});
    }
    runs = joined(std::move(runs));
    // One band per row, or per stretch of rows whose runs are the same.
    std::vector<QRect> bands;
    std::size_t bandStart = 0;  // the first of the rectangles of the band being built
    for (std::size_t i = 0; i < runs.size();) {
        std::size_t end = i;
        while (end < runs.size() && runs[end].row == runs[i].row) ++end;
        const int top = std::max(runs[i].row * kCoverRowHeight, bounds.top());
        const int bottom = std::min(runs[i].row * kCoverRowHeight + kCoverRowHeight - 1, bounds.bottom());
        const std::size_t previous = bands.size() - bandStart;
        const bool sameAsBandAbove =
            previous == end - i && previous > 0 && bands[bandStart].bottom() + 1 == top &&
            std::equal(runs.begin() + long(i), runs.begin() + long(end), bands.begin() + long(bandStart),
                       [](const Run& run, const QRect& rect) { return run.left == rect.left() && run.right == rect.right(); });
        if (sameAsBandAbove) {
            for (std::size_t k = bandStart; k < bands.size(); ++k) bands[k].setBottom(bottom);
        } else {
            bandStart = bands.size();
            for (std::size_t k = i; k < end; ++k) bands.push_back(QRect(QPoint(runs[k].left, top), QPoint(runs[k].right, bottom)));
        }
        i = end;
    }
    QRegion region;
    region.setRects(bands.data(), int(bands.size()));
    return region;
}

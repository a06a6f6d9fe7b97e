#include "saver/host/NorvaDisplayChoice.h"

#include <cmath>

namespace NorvaDisplay {

namespace {

// Frames and sizes closer than this in every value count as the same.
constexpr double kTolerance = 2.0;

bool sameFrame(const QRectF& a, const QRectF& b) {
    return std::abs(a.x() - b.x()) < kTolerance && std::abs(a.y() - b.y()) < kTolerance &&
           std::abs(a.width() - b.width()) < kTolerance && std::abs(a.height() - b.height()) < kTolerance;
}

bool sameSize(const QSizeF& a, const QSizeF& b) {
    return std::abs(a.width() - b.width()) < kTolerance && std::abs(a.height() - b.height()) < kTolerance;
}

double overlapArea(const QRectF& a, const QRectF& b) {
    const QRectF overlap = a.intersected(b);
    return overlap.isEmpty() ? 0.0 : overlap.width() * overlap.height();
}

std::optional<int> frameMatch(const ScreenQuery& query, const QRectF& window) {
    for (int i = 0; i < int(query.screens.size()); ++i)
        if (sameFrame(query.screens[i], window)) return i;
    return std::nullopt;
}

std::optional<int> largestOverlap(const ScreenQuery& query, const QRectF& window) {
    std::optional<int> best;
    double bestArea = 0;
    for (int i = 0; i < int(query.screens.size()); ++i) {
        const double area = overlapArea(query.screens[i], window);
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

// The one screen of the window's size (or the view's, without a window); nothing when none or
// several match.
std::optional<int> sizeMatch(const ScreenQuery& query) {
    const QSizeF size = query.windowFrame ? query.windowFrame->size() : query.boundsSize;
    if (size.width() <= 1 || size.height() <= 1) return std::nullopt;
    std::optional<int> found;
    for (int i = 0; i < int(query.screens.size()); ++i) {
        if (!sameSize(query.screens[i].size(), size)) continue;
        if (found) return std::nullopt;
        found = i;
    }
    return found;
}

}  // namespace

std::optional<int> chooseScreen(const ScreenQuery& query) {
    if (query.windowFrame && !query.windowFrame->isEmpty()) {
        if (auto index = frameMatch(query, *query.windowFrame)) return index;
        if (query.windowScreen) return query.windowScreen;
        if (auto index = largestOverlap(query, *query.windowFrame)) return index;
    } else if (query.windowFrame && query.windowScreen) {
        return query.windowScreen;
    }
    if (auto index = sizeMatch(query)) return index;
    if (query.mainScreen) return query.mainScreen;
    if (!query.screens.empty()) return 0;
    return std::nullopt;
}

}  // namespace NorvaDisplay

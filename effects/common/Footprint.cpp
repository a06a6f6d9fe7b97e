#include "effects/common/Footprint.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Antialiased edges and the curves' approximation reach this far past the exact geometry.
constexpr double kEdgeMargin = 2.0;

QRect covering(const QRectF& exact) {
    return exact.adjusted(-kEdgeMargin, -kEdgeMargin, kEdgeMargin, kEdgeMargin).toAlignedRect();
}

long long areaOf(const QRect& rect) { return static_cast<long long>(rect.width()) * rect.height(); }

// How much more a box around both covers than the two do apart (negative when they overlap). Both
// are valid; spelled out because a frame asks this thousands of times.
long long growth(const QRect& a, const QRect& b) {
    const long long width = std::max(a.right(), b.right()) - std::min(a.left(), b.left()) + 1;
    const long long height = std::max(a.bottom(), b.bottom()) - std::min(a.top(), b.top()) + 1;
    return width * height - areaOf(a) - areaOf(b);
}

// For each rectangle, the later one it merges with at least growth: the cheapest merge is then the
// least of these, and a merge changes only the entries that involve the two merged rectangles.
// Entries whose partner grew are checked only when they come up as the cheapest.
class MergeTable {
public:
    explicit MergeTable(std::vector<QRect> rects) : rects_(std::move(rects)), alive_(rects_.size(), true) {
        partners_.resize(rects_.size());
        for (std::size_t i = 0; i < rects_.size(); ++i) refresh(i);
        remaining_ = rects_.size();
    }

    std::size_t remaining() const { return remaining_; }

    void mergeCheapestPair() {
        const std::size_t first = trueCheapest();
        const std::size_t second = partners_[first].index;
        rects_[first] = rects_[first].united(rects_[second]);
        alive_[second] = false;
        --remaining_;
        for (std::size_t k = 0; k < rects_.size(); ++k) {
            if (!alive_[k]) continue;
            if (k == first || partners_[k].index == second) {
                refresh(k);
            } else if (k < first) {
                // A growth kept for `first` before it grew stays a lower bound; trueCheapest checks it.
                const long long joint = growth(rects_[k], rects_[first]);
                if (joint < partners_[k].growth) partners_[k] = {joint, first};
            }
        }
    }

    std::vector<QRect> rects() const {
        std::vector<QRect> kept;
        for (std::size_t i = 0; i < rects_.size(); ++i)
            if (alive_[i]) kept.push_back(rects_[i]);
        return kept;
    }

private:
    // The rectangle whose kept merge is the cheapest, after making sure that growth is still true.
    std::size_t trueCheapest() {
        for (;;) {
            std::size_t cheapest = kNone;
            for (std::size_t i = 0; i < rects_.size(); ++i)
                if (alive_[i] && partners_[i].index != kNone &&
                    (cheapest == kNone || partners_[i].growth < partners_[cheapest].growth))
                    cheapest = i;
            if (growth(rects_[cheapest], rects_[partners_[cheapest].index]) == partners_[cheapest].growth)
                return cheapest;
            refresh(cheapest);
        }
    }

    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    struct Partner {
        long long growth = 0;
        std::size_t index = kNone;
    };

    void refresh(std::size_t i) {
        Partner best;
        for (std::size_t j = i + 1; j < rects_.size(); ++j) {
            if (!alive_[j]) continue;
            const long long joint = growth(rects_[i], rects_[j]);
            if (best.index == kNone || joint < best.growth) best = {joint, j};
        }
        partners_[i] = best;
    }

    std::vector<QRect> rects_;
    std::vector<bool> alive_;
    std::vector<Partner> partners_;
    std::size_t remaining_ = 0;
};

}  // namespace

Footprint boxFootprint(const QRectF& extent) { return {extent, {covering(extent)}}; }

Footprint ringFootprint(const QPointF& centre, double inner, double outer) {
    const QRectF extent(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRect box = covering(extent);
    // The square inscribed in the hole, shrunk by the margin: the ring's stroke never enters it.
    const double half = std::max(0.0, inner / std::sqrt(2.0) - kEdgeMargin);
    const QRect square(QPoint(int(std::ceil(centre.x() - half)), int(std::ceil(centre.y() - half))),
                       QPoint(int(std::floor(centre.x() + half)) - 1, int(std::floor(centre.y() + half)) - 1));
    if (square.isEmpty()) return {extent, {box}};
    return {extent,
            {QRect(QPoint(box.left(), box.top()), QPoint(box.right(), square.top() - 1)),
             QRect(QPoint(box.left(), square.bottom() + 1), QPoint(box.right(), box.bottom())),
             QRect(QPoint(box.left(), square.top()), QPoint(square.left() - 1, square.bottom())),
             QRect(QPoint(square.right() + 1, square.top()), QPoint(box.right(), square.bottom()))}};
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

std::vector<QRect> coarsened(std::vector<QRect> rects, std::size_t most) {
    std::erase_if(rects, [](const QRect& rect) { return rect.isEmpty(); });
    MergeTable table(std::move(rects));
    while (table.remaining() > std::max<std::size_t>(most, 1)) table.mergeCheapestPair();
    return table.rects();
}

#include "engine/MouseMoveJudge.h"

#include <cmath>

namespace engine {

MouseMoveJudge::MouseMoveJudge(double shownAt, std::optional<QPointF> pointer)
    : shownAt_(shownAt), reference_(pointer) {}

bool MouseMoveJudge::isRealMove(const QPointF& globalPosition, double now) {
    if (now - shownAt_ < kGraceSeconds || !reference_) {
        reference_ = globalPosition;
        return false;
    }
    const QPointF moved = globalPosition - *reference_;
    return std::hypot(moved.x(), moved.y()) > kThresholdPixels;
}

}  // namespace engine

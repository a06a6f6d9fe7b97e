#include "engine/MouseMoveJudge.h"

#include <cmath>

namespace engine {

MouseMoveJudge::MouseMoveJudge(double shownAt, std::optional<PixelPoint> pointer)
    : shownAt_(shownAt), reference_(pointer) {}

bool MouseMoveJudge::isRealMove(const PixelPoint& globalPosition, double now) {
    if (now - shownAt_ < kGraceSeconds || !reference_) {
        reference_ = globalPosition;
        return false;
    }
    return std::hypot(globalPosition.x - reference_->x, globalPosition.y - reference_->y) > kThresholdPixels;
}

}  // namespace engine

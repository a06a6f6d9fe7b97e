#pragma once
// Tells a real mouse movement from the synthetic ones a window system sends when windows appear
// under the pointer: moves during a short grace time after showing only update where the pointer
// is; afterwards a move that takes the pointer more than a few pixels from there is real.
#include "engine/PixelGeometry.h"

#include <optional>

namespace engine {

class MouseMoveJudge {
public:
    static constexpr double kGraceSeconds = 0.5;
    static constexpr double kThresholdPixels = 5.0;

    // `shownAt`: when the windows were shown (Clock seconds); `pointer`: where the pointer was
    // then, when known.
    MouseMoveJudge(double shownAt, std::optional<PixelPoint> pointer);

    // A move to `globalPosition` at `now`; true when it ends the run.
    bool isRealMove(const PixelPoint& globalPosition, double now);

private:
    double shownAt_;
    std::optional<PixelPoint> reference_;
};

}  // namespace engine

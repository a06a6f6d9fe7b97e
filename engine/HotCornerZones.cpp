#include "engine/HotCornerZones.h"

#include <cstdlib>

namespace engine::HotCornerZones {

std::optional<StartSettings::Corner> cornerAt(const PixelPoint& pointer, const std::vector<PixelRect>& screens) {
    const auto near = [](int a, int b) { return std::abs(a - b) <= kReachPixels; };
    for (const PixelRect& screen : screens) {
        if (!screen.contains(pointer)) continue;
        const bool left = near(pointer.x, screen.x), right = near(pointer.x, screen.right());
        const bool top = near(pointer.y, screen.y), bottom = near(pointer.y, screen.bottom());
        if (top && left) return StartSettings::kTopLeft;
        if (top && right) return StartSettings::kTopRight;
        if (bottom && left) return StartSettings::kBottomLeft;
        if (bottom && right) return StartSettings::kBottomRight;
    }
    return std::nullopt;
}

}  // namespace engine::HotCornerZones

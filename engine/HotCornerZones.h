#pragma once
// Which screen corner the pointer rests in: within kReachPixels of a corner of any screen.
#include "engine/StartSettings.h"

#include "engine/PixelGeometry.h"

#include <optional>
#include <vector>

namespace engine::HotCornerZones {

constexpr int kReachPixels = 2;

std::optional<StartSettings::Corner> cornerAt(const PixelPoint& pointer, const std::vector<PixelRect>& screens);

}  // namespace engine::HotCornerZones

#pragma once
// Which screen corner the pointer rests in: within kReachPixels of a corner of any screen.
#include "engine/StartSettings.h"

#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

namespace engine::HotCornerZones {

constexpr int kReachPixels = 2;

std::optional<StartSettings::Corner> cornerAt(const QPoint& pointer, const std::vector<QRect>& screens);

}  // namespace engine::HotCornerZones

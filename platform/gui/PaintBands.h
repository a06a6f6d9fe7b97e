#pragma once
// Qt's raster engine hands a fill of 96 device rows or more to its thread pool in pieces and waits
// for them. For the small fills of an animation frame or of a slider's tick, waking those threads
// costs more than the fill: painted in these bands, every fill stays on the painting thread.
#include <QRect>

#include <vector>

namespace platform {

// The most device rows in one band: fewer than the 96 at which a fill is split.
constexpr int kPaintBandDeviceRows = 64;

// `rect` cut from its top into bands of at most kPaintBandDeviceRows device rows at
// `devicePixelRatio` (and at least one row each), which together cover it exactly once. None when
// `rect` is empty.
std::vector<QRect> paintBands(const QRect& rect, double devicePixelRatio);

}  // namespace platform

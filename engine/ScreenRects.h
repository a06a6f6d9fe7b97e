#pragma once
// The screens as rectangles in root-window pixels, asked of the X server (RandR) without Qt: the
// rectangle of each display of the one list (platform/capture/DisplayList.h), each rectangle once.
// Empty without an X display or RandR 1.3.
#include "engine/PixelGeometry.h"

#include <vector>

namespace engine {

std::vector<PixelRect> screenRects();

}  // namespace engine

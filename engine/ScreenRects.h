#pragma once
// The screens as rectangles in root-window pixels, asked of the X server (RandR) without QtGui:
// each lit output's CRTC, outputs that mirror one another once. Empty without an X display or
// RandR 1.3.
#include <QRect>

#include <vector>

namespace engine {

std::vector<QRect> screenRects();

}  // namespace engine

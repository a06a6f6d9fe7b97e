#include "platform/gui/PaintBands.h"

#include <algorithm>

namespace platform {

std::vector<QRect> paintBands(const QRect& rect, double devicePixelRatio) {
    std::vector<QRect> bands;
    if (rect.isEmpty()) return bands;
    const int rows = std::max(1, static_cast<int>(kPaintBandDeviceRows / std::max(1.0, devicePixelRatio)));
    for (int top = rect.top(); top <= rect.bottom(); top += rows)
        bands.emplace_back(rect.left(), top, rect.width(), std::min(rows, rect.bottom() + 1 - top));
    return bands;
}

}  // namespace platform

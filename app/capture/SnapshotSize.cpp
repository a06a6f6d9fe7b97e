#include "app/capture/SnapshotSize.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace SnapshotSize {

namespace {

bool isUsableScale(double value) { return std::isfinite(value) && value > 0; }

int truncatedPixels(double value) {
    if (!(value > 0)) return 0;  // also NaN
    const double largest = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<int>(std::min(std::trunc(value), largest));
}

}  // namespace

double scale(const platform::CaptureDisplay& display, const std::vector<AppScreen>& screens) {
    const auto screen = std::find_if(screens.begin(), screens.end(),
                                     [&](const AppScreen& each) { return each.displayId == display.id; });
    if (screen != screens.end()) return screen->backingScale;
    if (!isUsableScale(display.scale)) return kUnknownModeScale;
    const double pointWidth = std::max(1, display.frame.width());
    const double modePixelWidth = std::round(display.frame.width() * display.scale);
    return modePixelWidth / pointWidth;
}

QSize pixels(const platform::CaptureDisplay& display, double scale) {
    return {truncatedPixels(display.frame.width() * scale), truncatedPixels(display.frame.height() * scale)};
}

}  // namespace SnapshotSize

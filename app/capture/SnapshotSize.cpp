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

const AppScreen* matchingScreen(const platform::CaptureDisplay& display, const std::vector<AppScreen>& screens) {
    const auto screen = std::find_if(screens.begin(), screens.end(),
                                     [&](const AppScreen& each) { return each.displayId == display.id; });
    return screen != screens.end() ? &*screen : nullptr;
}

}  // namespace

double scale(const platform::CaptureDisplay& display, const std::vector<AppScreen>& screens) {
    if (const AppScreen* screen = matchingScreen(display, screens)) return screen->backingScale;
    if (!isUsableScale(display.scale)) return kUnknownModeScale;
    const double pointWidth = std::max(1, display.frame.width());
    const double modePixelWidth = std::round(display.frame.width() * display.scale);
    return modePixelWidth / pointWidth;
}

QSize points(const platform::CaptureDisplay& display, const std::vector<AppScreen>& screens) {
    if (const AppScreen* screen = matchingScreen(display, screens)) return screen->points;
    return display.frame.size();
}

QSize pixels(QSize points, double scale) {
    return {truncatedPixels(points.width() * scale), truncatedPixels(points.height() * scale)};
}

}  // namespace SnapshotSize

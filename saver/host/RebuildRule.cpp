#include "saver/host/RebuildRule.h"

#include <cmath>

namespace RebuildRule {

namespace {

constexpr double kMinimumSide = 2;

}  // namespace

bool isUsable(const QSizeF& size) { return size.width() >= kMinimumSide && size.height() >= kMinimumSide; }

bool needsRebuild(const QSizeF& bounds, const QSizeF& builtSize, std::uint32_t display, std::uint32_t builtDisplay) {
    if (!isUsable(bounds)) return false;
    if (!isUsable(builtSize)) return true;
    const double builtAspect = builtSize.width() / builtSize.height();
    const double aspect = bounds.width() / bounds.height();
    if (std::abs(aspect - builtAspect) / builtAspect > kAspectTolerance) return true;
    return display != 0 && display != builtDisplay;
}

std::string sizeReason(const QSizeF& size) {
    return "size " + std::to_string(static_cast<long long>(size.width())) + "x" +
           std::to_string(static_cast<long long>(size.height()));
}

}  // namespace RebuildRule

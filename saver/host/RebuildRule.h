#pragma once
// When a running host must rebuild its effect: a usable size whose aspect ratio moved by more than
// 1 % since the last build, or a known display other than the one it was built on. A size change
// that keeps the aspect ratio on the same display only resizes the effect.
#include <QSizeF>

#include <cstdint>
#include <string>

namespace RebuildRule {

// Relative aspect-ratio changes above this rebuild.
inline constexpr double kAspectTolerance = 0.01;

// At least 2 x 2 points: the least size the host builds for without waiting.
bool isUsable(const QSizeF& size);

// `display` 0 means unknown and never counts as a change.
bool needsRebuild(const QSizeF& bounds, const QSizeF& builtSize, std::uint32_t display, std::uint32_t builtDisplay);

// "size <width>x<height>", both truncated to whole numbers.
std::string sizeReason(const QSizeF& size);

inline const std::string displayReason = "window / display";

}  // namespace RebuildRule

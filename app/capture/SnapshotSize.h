#pragma once
// The pixel size a display's picture is taken at: its size in points times its scale.
#include "app/capture/ApplicationScreens.h"
#include "platform/capture/ScreenCapture.h"

#include <QSize>

#include <vector>

namespace SnapshotSize {

// The scale used when neither a screen nor the display's mode tells one.
constexpr double kUnknownModeScale = 2.0;

// The backing scale of the first application screen with the display's id; else the display
// mode's pixel width over its width in points (taken as at least 1); else kUnknownModeScale, when
// the capture service reports no usable pixels-per-point for the display.
double scale(const platform::CaptureDisplay& display, const std::vector<AppScreen>& screens);

// The display's width and height in points times `scale`, each truncated toward zero (and kept
// within what an int can hold; nothing negative).
QSize pixels(const platform::CaptureDisplay& display, double scale);

}  // namespace SnapshotSize

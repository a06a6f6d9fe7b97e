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

// The display's size in points: that of the first application screen with the display's id, whose
// backing scale counts in those points; else the capture layer's own (on X11 the capture layer
// counts device pixels, which are more than the screen's points when Qt scales the screen).
QSize points(const platform::CaptureDisplay& display, const std::vector<AppScreen>& screens);

// The width and height in points times `scale`, each truncated toward zero (and kept within what
// an int can hold; nothing negative).
QSize pixels(QSize points, double scale);

}  // namespace SnapshotSize

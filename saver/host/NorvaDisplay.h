#pragma once
// Which screen shows a view, that screen's display id and the pixel density the view's layers
// render at. The screen is found by a fixed order of tests that copes with a view outside any
// window, a window with an empty frame and a window that reports no screen. Main thread only.
#include <cstdint>

class QScreen;
class QWidget;

namespace platform {
class View;
}

namespace NorvaDisplay {

// The screen's display id (platform::Screens::displayID); 0 for no screen or an unknown one.
std::uint32_t id(const QScreen* screen);

// The screen that shows the view; null only when the system has no screen at all.
QScreen* screen(const platform::View* view);

// The backing scale factor of screen(view) when it is above 0, else the view's window's when
// above 0, else 2.0.
double scale(const platform::View* view);

// Sets the contents scale of the view's layer (when it has one and it differs), then of every
// widget below it, depth first in stacking order. Widgets without a layer are passed through.
void applyScale(double scale, QWidget* view);

}  // namespace NorvaDisplay

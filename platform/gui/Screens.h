#pragma once
// Screens and their display ids. A display id names a screen across the app, the saver and the
// engine (snapshot files, per-display state): under X11 it is the id of the screen's display in
// the one list of displays (platform/capture/DisplayList.h), which Qt's xcb screens follow one to
// one, kept between changes of the screens (platform/gui/ScreenDisplayList.h); on any other platform
// (offscreen), or when the list has no display of the screen's name, 1 + the screen's place in the
// list. It is never 0 for a known screen; 0 means "no screen".
#include <QList>

#include <cstdint>

class QScreen;
class QWidget;

namespace platform::Screens {

// The system's current screens, in its order.
QList<QScreen*> all();

// Main thread, like Qt's screens.
std::uint32_t displayID(const QScreen* screen);

// The screen of the window that shows the view; null when that window has not been created or
// reports no screen.
QScreen* screenOf(const QWidget* view);

// Pixels per point of the screen; 0 for no screen.
double backingScale(const QScreen* screen);

}  // namespace platform::Screens

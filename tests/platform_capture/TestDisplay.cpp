#include "tests/platform_capture/TestDisplay.h"
#include "tests/support/OwnServers.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

namespace capturetest {

bool hasDisplay() { return testsupport::useOwnDisplay(); }

TestDisplay::TestDisplay() : display_(hasDisplay() ? XOpenDisplay(nullptr) : nullptr) {}

TestDisplay::~TestDisplay() {
    if (!display_) return;
    for (auto window : windows_) XDestroyWindow(display_, window);
    XCloseDisplay(display_);
}

QRect TestDisplay::rootRect() const {
    const int screen = DefaultScreen(display_);
    return {0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

void TestDisplay::showWindow(const QRect& rect, std::uint32_t rgb) {
    const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), rect.x(), rect.y(),
                                              static_cast<unsigned>(rect.width()),
                                              static_cast<unsigned>(rect.height()), 0, 0, rgb);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(display_, window, CWOverrideRedirect, &attributes);
    XMapRaised(display_, window);
    XClearWindow(display_, window);
    XSync(display_, False);
    windows_.push_back(window);
}

void TestDisplay::movePointer(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XSync(display_, False);
}

void TestDisplay::setRootCardinal(const char* property, const std::uint32_t* value) {
    const Atom atom = XInternAtom(display_, property, False);
    if (value) {
        const long item = static_cast<long>(*value);  // format 32 data is passed as longs
        XChangeProperty(display_, DefaultRootWindow(display_), atom, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&item), 1);
    } else {
        XDeleteProperty(display_, DefaultRootWindow(display_), atom);
    }
    XSync(display_, False);
}

}  // namespace capturetest

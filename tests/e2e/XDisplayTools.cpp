#include "tests/e2e/XDisplayTools.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>

namespace e2e {

XDisplayTools::XDisplayTools(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {}

XDisplayTools::~XDisplayTools() {
    if (display_) XCloseDisplay(display_);
}

void XDisplayTools::movePointer(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
}

void XDisplayTools::click() {
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

void XDisplayTools::pressKey(unsigned keycode) {
    XTestFakeKeyEvent(display_, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display_, keycode, False, CurrentTime);
    XSync(display_, False);
}

int XDisplayTools::mappedTopLevelWindows() {
    // A window may go between listing and asking: its error is ignored, not fatal.
    XSync(display_, False);
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return -1;
    int mapped = 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable) ++mapped;
    }
    if (children) XFree(children);
    XSync(display_, False);
    XSetErrorHandler(previous);
    return mapped;
}

std::vector<std::uint32_t> XDisplayTools::activeOutputIDs() {
    std::vector<std::uint32_t> ids;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display_, DefaultRootWindow(display_));
    if (!resources) return ids;
    for (int i = 0; i < resources->noutput; ++i) {
        XRROutputInfo* info = XRRGetOutputInfo(display_, resources, resources->outputs[i]);
        if (info && info->connection == RR_Connected && info->crtc != 0)
            ids.push_back(static_cast<std::uint32_t>(resources->outputs[i]));
        if (info) XRRFreeOutputInfo(info);
    }
    XRRFreeScreenResources(resources);
    return ids;
}

std::uint32_t XDisplayTools::rgbAt(int x, int y) {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return static_cast<std::uint32_t>(pixel & 0xffffff);
}

}  // namespace e2e

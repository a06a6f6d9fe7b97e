#include "tests/e2e/XDisplayTools.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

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

void XDisplayTools::pressKeys(const std::vector<unsigned>& keycodes) {
    for (unsigned keycode : keycodes) XTestFakeKeyEvent(display_, keycode, True, CurrentTime);
    for (auto keycode = keycodes.rbegin(); keycode != keycodes.rend(); ++keycode)
        XTestFakeKeyEvent(display_, *keycode, False, CurrentTime);
    XSync(display_, False);
}

int XDisplayTools::mappedTopLevelWindows() {
    const auto frames = mappedTopLevelFrames();
    return frames ? static_cast<int>(frames->size()) : -1;
}

bool XDisplayTools::mappedTopLevelWindowAt(int x, int y) {
    const auto frames = mappedTopLevelFrames();
    return frames && std::any_of(frames->begin(), frames->end(), [&](const Frame& frame) {
               return x >= frame.x && x < frame.x + frame.width && y >= frame.y && y < frame.y + frame.height;
           });
}

std::optional<std::vector<XDisplayTools::Frame>> XDisplayTools::mappedTopLevelFrames() {
    // A window may go between listing and asking: its error is ignored, not fatal.
    XSync(display_, False);
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        XSetErrorHandler(previous);
        return std::nullopt;
    }
    std::vector<Frame> frames;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable)
            frames.push_back({attributes.x, attributes.y, attributes.width, attributes.height});
    }
    if (children) XFree(children);
    XSync(display_, False);
    XSetErrorHandler(previous);
    return frames;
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

void XDisplayTools::paintRoot(std::uint32_t rgb) {
    XSetWindowBackground(display_, DefaultRootWindow(display_), rgb);
    XClearWindow(display_, DefaultRootWindow(display_));
    XSync(display_, False);
}

std::uint32_t XDisplayTools::rgbAt(int x, int y) {
    const std::vector<std::uint32_t> pixel = rgbOf(x, y, 1, 1);
    return pixel.empty() ? 0 : pixel.front();
}

std::vector<std::uint32_t> XDisplayTools::rgbOf(int x, int y, int width, int height) {
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xffffff));
    XDestroyImage(image);
    return pixels;
}

}  // namespace e2e

#include "tests/e2e_app/ScreenScan.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>

namespace e2eapp {

namespace {

bool near(unsigned long pixel, std::uint32_t rgb, int tolerance) {
    for (int shift : {16, 8, 0}) {
        const int have = static_cast<int>((pixel >> shift) & 0xff), want = static_cast<int>((rgb >> shift) & 0xff);
        if (std::abs(have - want) > tolerance) return false;
    }
    return true;
}

}  // namespace

std::optional<ScreenBox> boundsOfColour(const std::string& displayName, std::uint32_t rgb, int tolerance) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return std::nullopt;
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    std::optional<ScreenBox> box;
    for (int y = 0; image && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!near(XGetPixel(image, x, y), rgb, tolerance)) continue;
            if (!box) box = ScreenBox{x, y, x, y};
            box->left = std::min(box->left, x);
            box->right = std::max(box->right, x);
            box->top = std::min(box->top, y);
            box->bottom = std::max(box->bottom, y);
        }
    }
    if (image) XDestroyImage(image);
    XCloseDisplay(display);
    return box;
}

}  // namespace e2eapp

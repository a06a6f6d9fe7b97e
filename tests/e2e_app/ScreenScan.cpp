#include "tests/e2e_app/ScreenScan.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <climits>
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
    return boundsOfColour(displayName, rgb, tolerance, ScreenBox{0, 0, INT_MAX, INT_MAX});
}

std::optional<ScreenBox> boundsOfColour(const std::string& displayName, std::uint32_t rgb, int tolerance,
                                        const ScreenBox& within) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return std::nullopt;
    const int screen = DefaultScreen(display);
    const int left = std::max(within.left, 0), top = std::max(within.top, 0);
    const int width = std::min(within.right, DisplayWidth(display, screen) - 1) - left + 1;
    const int height = std::min(within.bottom, DisplayHeight(display, screen) - 1) - top + 1;
    XImage* image = width > 0 && height > 0
                        ? XGetImage(display, DefaultRootWindow(display), left, top, static_cast<unsigned>(width),
                                    static_cast<unsigned>(height), AllPlanes, ZPixmap)
                        : nullptr;
    std::optional<ScreenBox> box;
    for (int y = 0; image && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!near(XGetPixel(image, x, y), rgb, tolerance)) continue;
            if (!box) box = ScreenBox{left + x, top + y, left + x, top + y};
            box->left = std::min(box->left, left + x);
            box->right = std::max(box->right, left + x);
            box->top = std::min(box->top, top + y);
            box->bottom = std::max(box->bottom, top + y);
        }
    }
    if (image) XDestroyImage(image);
    XCloseDisplay(display);
    return box;
}

}  // namespace e2eapp

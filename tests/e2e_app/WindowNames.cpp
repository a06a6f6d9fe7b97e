#include "tests/e2e_app/WindowNames.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace e2eapp {

namespace {

std::string nameOf(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data) {
        name.assign(reinterpret_cast<const char*>(data), items);
        XFree(data);
    }
    return name;
}

}  // namespace

std::vector<MappedWindow> mappedWindows(const std::string& displayName) {
    std::vector<MappedWindow> windows;
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return windows;
    // A window may go between listing and asking: its error is ignored, not fatal.
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
                windows.push_back({nameOf(display, children[i]), attributes.x, attributes.y, attributes.width,
                                   attributes.height});
        }
        if (children) XFree(children);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return windows;
}

std::vector<std::string> mappedWindowNames(const std::string& displayName) {
    std::vector<std::string> names;
    for (MappedWindow& window : mappedWindows(displayName)) names.push_back(std::move(window.name));
    return names;
}

}  // namespace e2eapp

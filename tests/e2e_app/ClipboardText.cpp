#include "tests/e2e_app/ClipboardText.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
#include <climits>

namespace e2eapp {

namespace {

// Waits for the answer to the conversion asked for by `requestor`; false when none came in time.
bool awaitSelectionNotify(Display* display, Window requestor, int timeoutMilliseconds, XEvent& answer) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;) {
        while (XPending(display)) {
            XNextEvent(display, &answer);
            if (answer.type == SelectionNotify && answer.xselection.requestor == requestor) return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        ::poll(&connection, 1, static_cast<int>(left.count()));
    }
}

std::optional<std::string> readText(Display* display, Window requestor, Atom property, Atom utf8) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, requestor, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format,
                           &items, &after, &data) != Success)
        return std::nullopt;
    std::optional<std::string> text;
    if (data && type == utf8 && format == 8) text.emplace(reinterpret_cast<const char*>(data), items);
    if (data) XFree(data);
    return text;
}

}  // namespace

std::optional<std::string> clipboardText(const std::string& displayName, int timeoutMilliseconds) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return std::nullopt;
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "NORVA_TEST_PASTE", False);
    const Window requestor = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display, clipboard, utf8, property, requestor, CurrentTime);
    XFlush(display);
    std::optional<std::string> text;
    XEvent answer{};
    if (awaitSelectionNotify(display, requestor, timeoutMilliseconds, answer) && answer.xselection.property != None)
        text = readText(display, requestor, property, utf8);
    XDestroyWindow(display, requestor);
    XCloseDisplay(display);
    return text;
}

}  // namespace e2eapp

#include "platform/capture/x11/DisplayGeometry.h"

#include "platform/capture/x11/RandrMonitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform::x11 {

DisplayGeometry::DisplayGeometry(Display* display) : DisplayGeometry(display, listedDisplays) {}

DisplayGeometry::DisplayGeometry(Display* display, Reader reader) : display_(display), reader_(std::move(reader)) {
    // The connection selects nothing else, so every event it queues is one of these.
    XSelectInput(display_, DefaultRootWindow(display_), StructureNotifyMask);
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display_, &eventBase, &errorBase)) return;
    XRRSelectInput(display_, DefaultRootWindow(display_),
                   RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
}

const std::vector<ListedDisplay>& DisplayGeometry::displays() {
    if (XEventsQueued(display_, QueuedAfterReading) > 0) forgetIfQueued();
    if (!kept_) kept_ = reader_(display_);
    return *kept_;
}

std::optional<ListedDisplay> DisplayGeometry::keptDisplayWithID(std::uint32_t id) const {
    if (kept_)
        for (const ListedDisplay& display : *kept_)
            if (display.id == id) return display;
    return std::nullopt;
}

std::optional<ListedDisplay> DisplayGeometry::displayWithID(std::uint32_t id) {
    if (auto display = keptDisplayWithID(id)) return display;
    kept_ = reader_(display_);
    return keptDisplayWithID(id);
}

bool DisplayGeometry::forgetIfChanged() {
    if (XEventsQueued(display_, QueuedAlready) == 0) return false;
    return forgetIfQueued();
}

bool DisplayGeometry::forgetIfQueued() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
    }
    kept_.reset();
    return true;
}

}  // namespace platform::x11

#include "platform/capture/x11/OutputGeometry.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform::x11 {

OutputGeometry::OutputGeometry(Display* display, Reader reader) : display_(display), reader_(std::move(reader)) {
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display_, &eventBase, &errorBase)) return;
    // The connection selects nothing else, so every event it queues is one of these.
    XRRSelectInput(display_, DefaultRootWindow(display_),
                   RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
}

const std::vector<RandrOutput>& OutputGeometry::lit() {
    if (XEventsQueued(display_, QueuedAfterReading) > 0) forgetIfQueued();
    if (!kept_) kept_ = reader_(display_);
    return *kept_;
}

std::optional<QRect> OutputGeometry::keptRectOf(std::uint32_t id) const {
    if (kept_)
        for (const auto& output : *kept_)
            if (output.id == id) return output.rect;
    return std::nullopt;
}

std::optional<QRect> OutputGeometry::rectOf(std::uint32_t id) {
    if (auto rect = keptRectOf(id)) return rect;
    kept_ = reader_(display_);
    return keptRectOf(id);
}

bool OutputGeometry::forgetIfChanged() {
    if (XEventsQueued(display_, QueuedAlready) == 0) return false;
    return forgetIfQueued();
}

bool OutputGeometry::forgetIfQueued() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
    }
    kept_.reset();
    return true;
}

}  // namespace platform::x11

#include "platform/capture/IdleTime.h"

#include "platform/capture/x11/XConnection.h"
#include "platform/capture/x11/XErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <memory>

namespace platform {

IdleTime::~IdleTime() = default;

double IdleTime::secondsSinceLastInput() const {
    const auto connection = x11::XConnection::lease();
    Display* display = connection.display();
    int eventBase = 0, errorBase = 0;
    if (!display || !XScreenSaverQueryExtension(display, &eventBase, &errorBase)) return kUnknown;
    std::unique_ptr<XScreenSaverInfo, decltype(&XFree)> info(XScreenSaverAllocInfo(), XFree);
    if (!info) return kUnknown;
    x11::ErrorTrap trap(display);
    if (!XScreenSaverQueryInfo(display, DefaultRootWindow(display), info.get())) return kUnknown;
    return static_cast<double>(info->idle) / 1000.0;
}

}  // namespace platform

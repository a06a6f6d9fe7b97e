#include "platform/capture/DpmsTimeouts.h"

#include "platform/capture/x11/XConnection.h"
#include "platform/capture/x11/XErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

namespace platform {

std::optional<DpmsTimeouts> DpmsTimeouts::read() {
    const auto connection = x11::XConnection::lease();
    Display* display = connection.display();
    int eventBase = 0, errorBase = 0;
    if (!display || !DPMSQueryExtension(display, &eventBase, &errorBase) || !DPMSCapable(display)) return std::nullopt;
    x11::ErrorTrap trap(display);
    CARD16 level = 0;
    BOOL enabled = False;
    CARD16 standby = 0, suspend = 0, off = 0;
    if (!DPMSInfo(display, &level, &enabled) || !DPMSGetTimeouts(display, &standby, &suspend, &off)) return std::nullopt;
    return DpmsTimeouts{enabled == True, standby, suspend, off};
}

}  // namespace platform

#include "platform/gui/RandrOutputs.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform::RandrOutputs {

std::optional<std::uint32_t> outputID(Display* display, const std::string& name) {
    if (!display) return std::nullopt;
    int eventBase = 0;
    int errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase)) return std::nullopt;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    if (!resources) return std::nullopt;
    std::optional<std::uint32_t> found;
    for (int i = 0; i < resources->noutput && !found; ++i) {
        XRROutputInfo* info = XRRGetOutputInfo(display, resources, resources->outputs[i]);
        if (!info) continue;
        if (std::string(info->name, static_cast<std::size_t>(info->nameLen)) == name)
            found = static_cast<std::uint32_t>(resources->outputs[i]);
        XRRFreeOutputInfo(info);
    }
    XRRFreeScreenResources(resources);
    return found;
}

}  // namespace platform::RandrOutputs

#include "platform/capture/RandrOutputs.h"

#include "platform/capture/XErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>

namespace platform::x11 {

namespace {

bool hasRandr13(Display* display) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return XRRQueryExtension(display, &eventBase, &errorBase) && XRRQueryVersion(display, &major, &minor) &&
           (major > 1 || (major == 1 && minor >= 3));
}

}  // namespace

std::vector<RandrOutput> litOutputs(Display* display) {
    std::vector<RandrOutput> outputs;
    if (!display || !hasRandr13(display)) return outputs;
    ErrorTrap trap(display);
    std::unique_ptr<XRRScreenResources, decltype(&XRRFreeScreenResources)> resources(
        XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display)), XRRFreeScreenResources);
    if (!resources) return outputs;
    for (int i = 0; i < resources->noutput; ++i) {
        const RROutput output = resources->outputs[i];
        std::unique_ptr<XRROutputInfo, decltype(&XRRFreeOutputInfo)> info(
            XRRGetOutputInfo(display, resources.get(), output), XRRFreeOutputInfo);
        if (!info || info->crtc == None) continue;
        std::unique_ptr<XRRCrtcInfo, decltype(&XRRFreeCrtcInfo)> crtc(
            XRRGetCrtcInfo(display, resources.get(), info->crtc), XRRFreeCrtcInfo);
        if (!crtc || crtc->mode == None || crtc->width == 0 || crtc->height == 0) continue;
        if (output == 0) continue;
        outputs.push_back({static_cast<std::uint32_t>(output),
                           QRect(crtc->x, crtc->y, static_cast<int>(crtc->width), static_cast<int>(crtc->height))});
    }
    return outputs;
}

}  // namespace platform::x11

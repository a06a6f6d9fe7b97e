#include "platform/capture/x11/RandrOutputs.h"

#include "platform/capture/x11/XErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <memory>

namespace platform::x11 {

namespace {

bool hasRandr13(Display* display) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return XRRQueryExtension(display, &eventBase, &errorBase) && XRRQueryVersion(display, &major, &minor) &&
           (major > 1 || (major == 1 && minor >= 3));
}

void readCrtc(Display* display, XRRScreenResources* resources, DisplayOutputs::Output& output) {
    std::unique_ptr<XRRCrtcInfo, decltype(&XRRFreeCrtcInfo)> crtc(XRRGetCrtcInfo(display, resources, output.crtc),
                                                                  XRRFreeCrtcInfo);
    if (!crtc || crtc->mode == None) return;
    output.x = crtc->x;
    output.y = crtc->y;
    output.pixelWidth = static_cast<int>(crtc->width);
    output.pixelHeight = static_cast<int>(crtc->height);
}

}  // namespace

std::vector<DisplayOutputs::Output> outputs(Display* display) {
    std::vector<DisplayOutputs::Output> result;
    if (!display || !hasRandr13(display)) return result;
    ErrorTrap trap(display);
    std::unique_ptr<XRRScreenResources, decltype(&XRRFreeScreenResources)> resources(
        XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display)), XRRFreeScreenResources);
    if (!resources) return result;
    for (int i = 0; i < resources->noutput; ++i) {
        std::unique_ptr<XRROutputInfo, decltype(&XRRFreeOutputInfo)> info(
            XRRGetOutputInfo(display, resources.get(), resources->outputs[i]), XRRFreeOutputInfo);
        if (!info) continue;
        DisplayOutputs::Output output;
        output.id = static_cast<std::uint32_t>(resources->outputs[i]);
        output.name.assign(info->name, static_cast<std::size_t>(std::max(0, info->nameLen)));
        output.connected = info->connection == RR_Connected;
        output.crtc = static_cast<std::uint32_t>(info->crtc);
        if (output.crtc != 0) readCrtc(display, resources.get(), output);
        result.push_back(std::move(output));
    }
    return result;
}

}  // namespace platform::x11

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

QRect litRect(Display* display, XRRScreenResources* resources, RRCrtc crtcId) {
    if (crtcId == None) return {};
    std::unique_ptr<XRRCrtcInfo, decltype(&XRRFreeCrtcInfo)> crtc(XRRGetCrtcInfo(display, resources, crtcId),
                                                                  XRRFreeCrtcInfo);
    if (!crtc || crtc->mode == None || crtc->width == 0 || crtc->height == 0) return {};
    return QRect(crtc->x, crtc->y, static_cast<int>(crtc->width), static_cast<int>(crtc->height));
}

}  // namespace

std::vector<RandrOutput> outputs(Display* display) {
    std::vector<RandrOutput> result;
    if (!display || !hasRandr13(display)) return result;
    ErrorTrap trap(display);
    std::unique_ptr<XRRScreenResources, decltype(&XRRFreeScreenResources)> resources(
        XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display)), XRRFreeScreenResources);
    if (!resources) return result;
    for (int i = 0; i < resources->noutput; ++i) {
        const RROutput output = resources->outputs[i];
        std::unique_ptr<XRROutputInfo, decltype(&XRRFreeOutputInfo)> info(
            XRRGetOutputInfo(display, resources.get(), output), XRRFreeOutputInfo);
        if (!info) continue;
        result.push_back({static_cast<std::uint32_t>(output),
                          std::string(info->name, static_cast<std::size_t>(std::max(0, info->nameLen))),
                          litRect(display, resources.get(), info->crtc)});
    }
    return result;
}

std::vector<RandrOutput> litOutputs(Display* display) {
    std::vector<RandrOutput> lit = outputs(display);
    std::erase_if(lit, [](const RandrOutput& output) { return output.id == 0 || !output.isLit(); });
    return lit;
}

std::optional<std::uint32_t> outputID(Display* display, const std::string& name) {
    for (const auto& output : outputs(display))
        if (output.name == name) return output.id;
    return std::nullopt;
}

}  // namespace platform::x11

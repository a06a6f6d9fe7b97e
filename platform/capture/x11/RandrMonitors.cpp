#include "platform/capture/x11/RandrMonitors.h"

#include "platform/capture/DisplayIds.h"
#include "platform/capture/x11/RandrOutputs.h"
#include "platform/capture/x11/XErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>

namespace platform::x11 {

namespace {

struct Version {
    int major = 0, minor = 0;
    bool atLeast(int wantedMajor, int wantedMinor) const {
        return major > wantedMajor || (major == wantedMajor && minor >= wantedMinor);
    }
};

Version randrVersion(Display* display) {
    int eventBase = 0, errorBase = 0;
    Version version;
    if (!XRRQueryExtension(display, &eventBase, &errorBase)) return {};
    if (!XRRQueryVersion(display, &version.major, &version.minor)) return {};
    return version;
}

// The monitors that show something (as Qt asks for them), each with its name and its place.
std::vector<ListedDisplay> activeMonitors(Display* display) {
    ErrorTrap trap(display);
    int count = 0;
    std::unique_ptr<XRRMonitorInfo, decltype(&XRRFreeMonitors)> monitors(
        XRRGetMonitors(display, DefaultRootWindow(display), True, &count), XRRFreeMonitors);
    if (!monitors || count <= 0) return {};
    std::vector<Atom> atoms(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) atoms[std::size_t(i)] = monitors.get()[i].name;
    std::vector<char*> names(atoms.size(), nullptr);
    const bool named = XGetAtomNames(display, atoms.data(), count, names.data()) != 0;

    std::vector<ListedDisplay> listed;
    for (int i = 0; i < count; ++i) {
        const XRRMonitorInfo& monitor = monitors.get()[i];
        ListedDisplay entry;
        if (named && names[std::size_t(i)]) entry.name = names[std::size_t(i)];
        entry.x = monitor.x;
        entry.y = monitor.y;
        entry.pixelWidth = monitor.width;
        entry.pixelHeight = monitor.height;
        for (int output = 0; output < monitor.noutput; ++output)
            entry.outputs.push_back(static_cast<std::uint32_t>(monitor.outputs[output]));
        listed.push_back(std::move(entry));
    }
    for (char* name : names)
        if (name) XFree(name);
    return listed;
}

// Without monitors, every lit output is a display of its own.
std::vector<ListedDisplay> litOutputsAsDisplays(Display* display) {
    std::vector<ListedDisplay> listed;
    for (const DisplayOutputs::Output& output : outputs(display))
        if (output.isActive())
            listed.push_back({0, output.name, output.x, output.y, output.pixelWidth, output.pixelHeight, {output.id}});
    return listed;
}

}  // namespace

std::vector<ListedDisplay> listedDisplays(Display* display) {
    if (!display) return {};
    const Version version = randrVersion(display);
    if (!version.atLeast(1, 3)) return {};
    std::vector<ListedDisplay> listed =
        version.atLeast(1, 5) ? activeMonitors(display) : litOutputsAsDisplays(display);
    std::vector<DisplayIds::Monitor> monitors;
    for (const ListedDisplay& each : listed) monitors.push_back({each.name, each.outputs});
    const std::vector<std::uint32_t> ids = DisplayIds::assign(monitors);
    for (std::size_t i = 0; i < listed.size(); ++i) listed[i].id = ids[i];
    return listed;
}

}  // namespace platform::x11

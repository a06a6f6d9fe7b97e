#pragma once
// The display outputs as RandR reports them on the process's own X connection: every output with
// its RandR id, its name, whether something is connected, and the CRTC that drives it with the
// CRTC's mode size. Outputs that share a CRTC show the same picture (a mirror set). The displays
// themselves, with their ids, are the DisplayList's. Any thread; empty without an X display or
// RandR 1.3.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::DisplayOutputs {

struct Output {
    std::uint32_t id = 0;
    std::string name;
    bool connected = false;
    std::uint32_t crtc = 0;  // 0 when no CRTC drives it
    int x = 0, y = 0;        // the CRTC's place in root-window pixels
    int pixelWidth = 0, pixelHeight = 0;  // the CRTC's size; 0 x 0 without a mode

    bool isActive() const { return id != 0 && crtc != 0 && pixelWidth > 0 && pixelHeight > 0; }
};

// In RandR's order.
std::vector<Output> all();

}  // namespace platform::DisplayOutputs

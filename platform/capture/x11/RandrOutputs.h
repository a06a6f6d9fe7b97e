#pragma once
// The outputs of the X screen as RandR lists them, on whichever X connection the caller holds (the
// capture layer's own, or the GUI's): each output's RandR id (the display id used everywhere in
// the suite), its name, and for a lit output (driven by a CRTC with a mode) the CRTC's rectangle
// in root-window pixels. Kept apart so that no Xlib header meets Qt's.
#include <QRect>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace platform::x11 {

struct RandrOutput {
    std::uint32_t id = 0;
    std::string name;
    QRect rect;  // empty when the output is not lit

    bool isLit() const { return !rect.isEmpty(); }
};

// Every output, in RandR's order. Empty without a display or without RandR 1.3 or later.
std::vector<RandrOutput> outputs(Display* display);

// The lit outputs with a non-zero id, in RandR's order.
std::vector<RandrOutput> litOutputs(Display* display);

// The id of the output called `name`, lit or not; nothing when there is no such output.
std::optional<std::uint32_t> outputID(Display* display, const std::string& name);

}  // namespace platform::x11

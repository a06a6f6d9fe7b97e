#pragma once
// The lit outputs of the X screen as RandR lists them: every output driven by a CRTC, with its
// RandR output id (the display id used everywhere in the suite; an X id is never 0) and the CRTC's
// rectangle in root-window pixels.
#include <QRect>

#include <cstdint>
#include <vector>

typedef struct _XDisplay Display;

namespace platform::x11 {

struct RandrOutput {
    std::uint32_t id = 0;
    QRect rect;
};

// Empty when the server has no RandR 1.3 or later.
std::vector<RandrOutput> litOutputs(Display* display);

}  // namespace platform::x11

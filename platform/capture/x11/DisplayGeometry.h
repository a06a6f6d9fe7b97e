#pragma once
// The displays of one X connection (platform/capture/DisplayList.h), asked of the server once and
// kept until RandR or the root window reports a change on that connection. Free of Qt, like the
// list: the engine's supervisor uses it. Captures therefore cost
// no RandR round trips, and no read of the socket besides their own answer, while the layout stays
// as it is. Used under the connection's lease only.
#include "platform/capture/DisplayList.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

typedef struct _XDisplay Display;

namespace platform::x11 {

class DisplayGeometry {
public:
    // Asks the server for the displays of a connection (listedDisplays(); tests count the questions).
    using Reader = std::function<std::vector<ListedDisplay>(Display*)>;

    // Asks the server for RandR's change events and for the root window's configure events: a
    // change of monitors alone (xrandr --setmonitor) reports itself only as the latter.
    explicit DisplayGeometry(Display* display, Reader reader);
    explicit DisplayGeometry(Display* display);

    // The displays: reads the events the server has sent so far without waiting, forgets the kept
    // displays on a change, and asks afresh when none are kept.
    const std::vector<ListedDisplay>& displays();

    // A display from the kept displays, without reading the socket (a change shows after the next
    // round trip: see forgetIfChanged()). An id that the kept displays lack is asked for once more,
    // since a display may have come before its change event was read.
    std::optional<ListedDisplay> displayWithID(std::uint32_t id);

    // Right after a round trip: whether a change came before its answer, in which case the kept
    // displays are forgotten. The server sends a change before its answer to any later request,
    // and Xlib queues every event that came before an answer while it reads that answer, so this
    // looks at the queue only and costs no system call.
    bool forgetIfChanged();

private:
    bool forgetIfQueued();
    std::optional<ListedDisplay> keptDisplayWithID(std::uint32_t id) const;

    Display* display_;
    Reader reader_;
    std::optional<std::vector<ListedDisplay>> kept_;
};

}  // namespace platform::x11

#pragma once
// The lit outputs of one X connection, asked of the server once and kept until RandR reports a
// change of screens, CRTCs or outputs on that connection. Captures therefore cost no RandR round
// trips, and no read of the socket besides their own answer, while the layout stays as it is.
// Used under the connection's lease only.
#include "platform/capture/x11/RandrOutputs.h"

#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

typedef struct _XDisplay Display;

namespace platform::x11 {

class OutputGeometry {
public:
    // Asks the server for the lit outputs of a display (litOutputs(); tests count the questions).
    using Reader = std::function<std::vector<RandrOutput>(Display*)>;

    // Asks the server for RandR's change events on the root window of `display`.
    explicit OutputGeometry(Display* display, Reader reader = litOutputs);

    // The lit outputs: reads the events the server has sent so far without waiting, forgets the
    // kept outputs on a change, and asks afresh when none are kept.
    const std::vector<RandrOutput>& lit();

    // The rectangle of a lit output from the kept outputs, without reading the socket (a change
    // shows after the next round trip: see forgetIfChanged()). An id that the kept outputs lack is
    // asked for once more, since an output may have come before its change event was read.
    std::optional<QRect> rectOf(std::uint32_t id);

    // Right after a round trip: whether a change came before its answer, in which case the kept
    // outputs are forgotten. The server sends a change before its answer to any later request,
    // and Xlib queues every event that came before an answer while it reads that answer, so this
    // looks at the queue only and costs no system call.
    bool forgetIfChanged();

private:
    bool forgetIfQueued();
    std::optional<QRect> keptRectOf(std::uint32_t id) const;

    Display* display_;
    Reader reader_;
    std::optional<std::vector<RandrOutput>> kept_;
};

}  // namespace platform::x11

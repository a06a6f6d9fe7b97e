#pragma once
// The lit outputs of one X connection, asked of the server once and kept until RandR reports a
// change of screens, CRTCs or outputs on that connection. Captures therefore cost no RandR round
// trips while the layout stays as it is. Used under the connection's lease only.
#include "platform/capture/x11/RandrOutputs.h"

#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

typedef struct _XDisplay Display;

namespace platform::x11 {

class OutputGeometry {
public:
    // Asks the server for RandR's change events on the root window of `display`.
    explicit OutputGeometry(Display* display);

    // The lit outputs, asked afresh when none are kept.
    const std::vector<RandrOutput>& lit();

    // The rectangle of a lit output. An id that the kept outputs lack is asked for once more,
    // since an output may have come before its change event was read.
    std::optional<QRect> rectOf(std::uint32_t id);

    // Reads the events the server has sent so far without waiting; when any change came, forgets
    // the kept outputs and answers true. The server sends a change before its answer to any later
    // request, so after a round trip this tells whether that request met the old layout.
    bool forgetIfChanged();

private:
    std::optional<QRect> keptRectOf(std::uint32_t id) const;

    Display* display_;
    std::optional<std::vector<RandrOutput>> kept_;
};

}  // namespace platform::x11

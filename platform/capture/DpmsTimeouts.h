#pragma once
// The X server's display power timeouts (the DPMS extension): after how many seconds without input
// the display goes to standby, suspend and off. Works on the process's own X connection, from any
// thread.
#include <optional>

namespace platform {

struct DpmsTimeouts {
    bool enabled = false;  // whether the server applies the timeouts at all
    int standbySeconds = 0;  // 0: this step never comes
    int suspendSeconds = 0;
    int offSeconds = 0;

    // Nothing when there is no X display or the server has no DPMS.
    static std::optional<DpmsTimeouts> read();
};

}  // namespace platform

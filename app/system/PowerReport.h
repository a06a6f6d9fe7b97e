#pragma once
// The power report that the display-sleep times come from: the output of the power tool
// "<system>/usr/bin/pmset -g custom" when that tool exists, else a report made from the X server's
// display power timeouts in the same form ("displaysleep <minutes>").
#include "platform/capture/DpmsTimeouts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PowerReport {

// The most output of the tool that is kept; the rest is read and dropped, so the tool never waits
// on a full pipe.
inline constexpr std::size_t kMaxBytes = 1024 * 1024;

// "<system>/usr/bin/pmset".
std::string toolPath();

// The report's bytes: the tool's standard output (its errors go to /dev/null, its exit status is
// not looked at; empty when it cannot be started), or, with no tool, fromDpms of the server's
// timeouts. Blocks while the tool runs.
std::string read();

// "displaysleep N\n" with N the smallest non-zero standby, suspend or off time in whole minutes,
// rounded up; empty when there are no timeouts, they are disabled or all of them are 0.
std::string fromDpms(const std::optional<platform::DpmsTimeouts>& timeouts);

// The values of the report's lines that hold exactly the two words "displaysleep" and a decimal
// integer within the 64-bit range (optional sign), in the order of their lines. Words are split at
// spaces and tabs; bytes that are not UTF-8 count as an empty report.
std::vector<std::int64_t> displaySleepMinutes(std::string_view report);

}  // namespace PowerReport

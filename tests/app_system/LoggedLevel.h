#pragma once
// The level a captured line was logged at, for tests that check error lines.
#include "platform/core/Log.h"

#include <optional>
#include <string_view>

namespace installertests {

// The level of the first captured line with exactly this message; nothing when none was logged.
inline std::optional<platform::LogLevel> loggedLevel(const platform::LogCapture& log, std::string_view message) {
    for (const auto& line : log.lines())
        if (line.message == message) return line.level;
    return std::nullopt;
}

}  // namespace installertests

#pragma once
// The system's idle time: after how many seconds without input the screen saver starts, kept as
// "idleTime" in the preference domain "com.apple.screensaver" (0 means never). Reads the value in
// force, notices a value an administrator forces, writes the current-user, current-host value,
// remembers the value that stood there before the first change (in the app's standard defaults,
// under "idleTimeOriginal") so that it can be put back, names idle times for the settings window
// and reads the display-sleep times.
//
// Every write hands one line to helperLogGlobal.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace SystemIdle {

inline const std::string domain = "com.apple.screensaver";
inline const std::string key = "idleTime";
inline const std::string originalKey = "idleTimeOriginal";
// The idle times offered to the user, in this order.
inline constexpr std::array<std::int64_t, 9> choices = {60, 120, 300, 600, 900, 1200, 1800, 3600, 0};

// The remembered original: whether the current-user, current-host domain held a number before the
// first change, and that number (0 when it held none).
struct OriginalRecord {
    bool set = false;
    std::int64_t value = 0;
    bool operator==(const OriginalRecord&) const = default;
};

// The idle time in force (forced, current host, any host); nothing when no domain holds a number.
std::optional<std::int64_t> current();
// Whether an administrator forces the idle time.
bool isManaged();

// "Never", "1 hour", "2 hours", "1 minute", "90 minutes", "45 seconds".
std::string label(std::int64_t seconds);

// The remembered original; nothing when none is stored or its "set" is not a Boolean.
std::optional<OriginalRecord> originalRecord();

// Writes the current-user, current-host idle time (nothing removes it), first remembering the
// original when asked and none is remembered yet. False at once, with nothing remembered, written
// or logged, when the value is forced; else whether the store holds what was asked.
bool set(std::optional<std::int64_t> seconds, bool rememberOriginal = true);

// Puts the remembered original back (without remembering anew) and forgets it once the write
// succeeded or the value is forced; a failed write keeps it for another try. Nothing remembered:
// nothing happens.
void restoreOriginal();

// The display-sleep times in minutes, one per "displaysleep" line of the power report, in order.
// Blocks while the power tool runs: call it off the main thread.
std::vector<std::int64_t> displaySleepMinutes();

}  // namespace SystemIdle

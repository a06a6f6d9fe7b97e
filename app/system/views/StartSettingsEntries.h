#pragma once
// What the start-settings pickers and notes show, worked out from the model's values: the entries
// of the idle-time picker, the display-sleep warning, the entries of a corner's action picker and
// the items of the corners' "Restore previous" row.
#include "app/system/HotCorners.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace StartSettingsEntries {

// One entry of the idle-time picker. The "macOS default" entry has no seconds, so no stored number
// (not even -1) can be taken for it.
struct IdleEntry {
    std::string text;
    std::optional<std::int64_t> seconds;
    bool operator==(const IdleEntry&) const = default;
};

// "macOS default" first when no idle time is set, "<label> (current)" first when the idle time is
// not one of the offered choices; then one entry per choice.
std::vector<IdleEntry> idleEntries(const std::optional<std::int64_t>& idle);

// The warning that the display goes dark before the screen saver starts: shown when the idle time
// is positive and at least the smallest positive display-sleep time (in minutes).
std::optional<std::string> displaySleepWarning(const std::optional<std::int64_t>& idle,
                                               const std::vector<std::int64_t>& displaySleepMinutes);

struct CornerEntry {
    std::int64_t action;
    std::string text;
    std::string symbol;
    bool operator==(const CornerEntry&) const = default;
};

// No action, start, disable; the current action in front when it is none of them.
std::vector<CornerEntry> cornerEntries(std::int64_t currentAction);

// "<corner title>: <action name>" for each restorable corner, in order.
std::vector<std::string> restorableItems(const std::vector<HotCorners::RestorableCorner>& restorable);

}  // namespace StartSettingsEntries

#include "app/system/views/StartSettingsEntries.h"

#include "app/foundation/Catalog.h"
#include "app/system/SystemIdle.h"

#include <algorithm>

namespace StartSettingsEntries {

std::vector<IdleEntry> idleEntries(const std::optional<std::int64_t>& idle) {
    std::vector<IdleEntry> entries;
    if (!idle) {
        entries.push_back({"macOS default", std::nullopt});
    } else if (std::find(SystemIdle::choices.begin(), SystemIdle::choices.end(), *idle) == SystemIdle::choices.end()) {
        entries.push_back({SystemIdle::label(*idle) + " (current)", *idle});
    }
    for (std::int64_t seconds : SystemIdle::choices) entries.push_back({SystemIdle::label(seconds), seconds});
    return entries;
}

std::optional<std::string> displaySleepWarning(const std::optional<std::int64_t>& idle,
                                               const std::vector<std::int64_t>& displaySleepMinutes) {
    if (!idle || *idle <= 0) return std::nullopt;
    std::optional<std::int64_t> smallest;
    for (std::int64_t minutes : displaySleepMinutes) {
        if (minutes > 0 && (!smallest || minutes < *smallest)) smallest = minutes;
    }
    if (!smallest || *idle / 60 < *smallest) return std::nullopt;
    return "Your Mac turns the display off after " + std::to_string(*smallest) + " minute" +
           (*smallest == 1 ? "" : "s") +
           ", before the screen saver would start. Raise it in System Settings \u2192 Lock Screen.";
}

std::vector<CornerEntry> cornerEntries(std::int64_t currentAction) {
    std::vector<CornerEntry> entries;
    const bool offered = currentAction == HotCorners::none || currentAction == HotCorners::startSaver ||
                         currentAction == HotCorners::disableSaver;
    if (!offered) {
        entries.push_back({currentAction, HotCorners::actionName(currentAction) + " (leave unchanged)", "rectangle.3.group"});
    }
    entries.push_back({HotCorners::none, "No action", "minus"});
    entries.push_back({HotCorners::startSaver, "Start " + Catalog::productName, "play.fill"});
    entries.push_back({HotCorners::disableSaver, "Disable screen saver (prevent)", "nosign"});
    return entries;
}

std::vector<std::string> restorableItems(const std::vector<HotCorners::RestorableCorner>& restorable) {
    std::vector<std::string> items;
    for (const auto& [corner, action] : restorable) {
        items.push_back(HotCornerInfo::title(corner) + ": " + HotCorners::actionName(action));
    }
    return items;
}

}  // namespace StartSettingsEntries

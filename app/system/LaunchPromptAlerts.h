#pragma once
// The launch prompt's alerts, with their texts.
#include "platform/system/Dialogs.h"

#include <optional>
#include <string>

namespace LaunchPrompt::Alerts {

// Offer to switch from the other saver (named, or not).
platform::AlertRequest offer(const std::optional<std::string>& otherSaver);
// After the background switch.
platform::AlertRequest switched();
platform::AlertRequest notSwitched();
// Before switching on use, from the other saver (named, or not).
platform::AlertRequest confirm(const std::optional<std::string>& otherSaver);

}  // namespace LaunchPrompt::Alerts

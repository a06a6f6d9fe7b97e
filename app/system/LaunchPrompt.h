#pragma once
// Asking the user, at suitable moments, to make Lumora.saver the system's screen saver when it is
// installed but not chosen, and confirming such a switch when the user starts using an effect
// while another screen saver is chosen. Alerts go through platform::Dialogs::shared().
#include "app/system/InstallerDefaultsKeys.h"

#include <optional>
#include <string>
#include <string_view>

namespace LaunchPrompt {

// Defaults keys (in Installer::defaults()).
inline constexpr std::string_view key = Installer::DefaultsKeys::askToSwitchSaver;
inline constexpr std::string_view confirmKey = Installer::DefaultsKeys::confirmSwitchOnUse;

// Offer the switch from offerIfNeeded(). Stored as a Boolean; absent or not a Boolean reads true.
bool enabled();
void setEnabled(bool on);

// Ask before switching from confirmSwitch(). Stored as a Boolean; absent or not a Boolean reads true.
bool confirmOnUse();
void setConfirmOnUse(bool on);

// Main thread only. For a reason ("launch", "active", "reopen"): when the offer is enabled, no offer
// is on screen, setup is done, the installed saver is current and the system's choice is neither
// ours nor unknown nor the one already offered in this run, shows the offer. When the user accepts,
// the switch runs in the background and its result is shown on the main queue afterwards.
void offerIfNeeded(const std::string& reason);

// Main thread only. Whether the caller should switch from the other saver (named, or not): true
// at once when confirmOnUse() is off, else the user's answer.
bool confirmSwitch(const std::optional<std::string>& from);

// Forgets what this run offered and whether an offer is showing, as at the start of a process
// (tests).
void resetMemory();

}  // namespace LaunchPrompt

#pragma once
// The four keys of the app's private defaults (Installer::defaults()) that the installer and the
// launch prompt own. All hold Booleans; the uninstall removes all four.
#include <array>
#include <string_view>

namespace Installer::DefaultsKeys {

inline constexpr std::string_view setupDone = "setupDone";
inline constexpr std::string_view openAtLogin = "openAtLogin";
inline constexpr std::string_view askToSwitchSaver = "askToSwitchSaver";
inline constexpr std::string_view confirmSwitchOnUse = "confirmSwitchOnUse";

// In the order the uninstall removes them.
inline constexpr std::array<std::string_view, 4> all = {askToSwitchSaver, confirmSwitchOnUse, setupDone,
                                                        openAtLogin};

}  // namespace Installer::DefaultsKeys

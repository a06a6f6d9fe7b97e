#pragma once
// The installed Lumora.saver against the one inside the app, by their build numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Installer {

enum class SaverState { missing, older, current, newer, noBundle };

// "missing", "older", "current", "newer", "noBundle".
std::string_view rawValue(SaverState state);
// The state with that raw value; nothing for any other text.
std::optional<SaverState> saverStateFromRawValue(std::string_view rawValue);

// Read afresh at every call.
SaverState saverState();

// The bundle's "CFBundleVersion" when it is a decimal whole number (an optional sign, digits only,
// within 64 bits); 0 for anything else or an unreadable Info.plist.
std::int64_t buildNumber(const std::string& bundleURL);

}  // namespace Installer

#pragma once
// Info.plist values as the user sees them: a bundle's "InfoPlist.strings" in the localisation
// folder ("Contents/Resources/<language>.lproj") of the user's language wins over Info.plist.
#include "platform/saver/Bundle.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::BundleLocalization {

// The user's languages, most wanted first, from the environment in gettext's order: the
// colon-separated list in LANGUAGE, else the locale (the first non-empty of LC_ALL, LC_MESSAGES,
// LANG); none when that locale is unset, "C" or "POSIX" (gettext then ignores LANGUAGE as well).
// Each entry loses its codeset and modifier and is followed by its bare language:
// "de_DE.UTF-8" gives "de_DE", "de". Entries that are not plain names (letters, digits, _ and -)
// are left out, so a language never leads out of the resources folder.
std::vector<std::string> userLanguages();

// "<resources>/<language>.lproj" for the first of the languages that the bundle has such a
// folder for; nothing when it has none.
std::optional<std::string> localizationFolder(const Bundle& bundle, const std::vector<std::string>& languages);

// The string for `key` in "InfoPlist.strings" of the bundle's localisation folder for the
// user's languages, else the Info.plist value when it is a string. A strings file that is
// missing, unreadable or malformed, or lacks the key, leaves the Info.plist value.
std::optional<std::string> infoString(const Bundle& bundle, std::string_view key);

}  // namespace platform::BundleLocalization

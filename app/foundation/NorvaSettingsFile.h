#pragma once
// The app's only way to write the shared settings file "settings.json". Every operation reads the
// file anew, so the file is the only truth and the last writer wins; only the parse of a text seen
// before (byte for byte) is not repeated.
//
// The file is one JSON object of strings, booleans and numbers, written whole and atomically with
// its members sorted by key. A file that exists but does not read as an object is never silently
// replaced: the next write first moves it aside as "settings.json.unreadable-<UTC time>". Nothing is
// ever written that the readers would refuse: a file beyond SharedFolder::kSettingsFileReadCap is
// not written, and no text longer than kTextMaxLength (NorvaSettingsFileText.h) is set.
#include "app/foundation/NorvaSettingsFileText.h"
#include "platform/core/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace NorvaSettingsFile {

// "<system root>/Users/Shared/NorvaSavers/settings.json".
std::string url();

// The file's top-level object; empty when the file is missing, unreadable, not JSON or not an
// object. Logs nothing.
platform::Dictionary read();

// Replaces the file with these values. False (and a "helper cannot write ..." line) when nothing
// was written: a value that is not a finite number, a file that would be larger than its readers
// accept, a folder that cannot be written, and so on.
bool write(const platform::Dictionary& values);

// Stores one string, boolean or number under the key and logs "helper set <key>=<value>".
// False, with the file left as it was, when the value is of another kind, is a text longer than
// kTextMaxLength or cannot be written.
bool set(std::string_view key, const platform::Value& value);

// Deletes the listed keys that are present, rewrites the file (also when none was present) and
// logs "helper reset <keys joined by ','>". False when nothing was written.
bool remove(const std::vector<std::string>& keys);

// The one-time rewrite of old quicksilver settings: the old effect identifier and "mercuryTint",
// then the rescale of "mercuryMerge" marked by "mercuryMergeV3". Run at the start of every reload
// of the settings model. Returns the settings as the file holds them afterwards (what read() would
// return), so the reload reads the file once.
platform::Dictionary migrateMercuryMergeIfNeeded();

}  // namespace NorvaSettingsFile

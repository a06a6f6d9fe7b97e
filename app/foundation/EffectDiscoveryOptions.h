#pragma once
// An effect's option declarations, the "NorvaOptions" array of its Info.plist, read into options and
// merged with the catalog's presentation of known keys.
#include "app/foundation/EffectInfo.h"
#include "platform/core/Plist.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace EffectInfoDiscovery {

// The items of one option declaration; every value is a string.
using OptionItems = std::map<std::string, std::string>;

// The options declared by a "NorvaOptions" value, in declaration order; a declaration without "key"
// gives none. No options at all when the value is missing or not an array, or when any element is
// not a dictionary whose values are all strings.
std::vector<EffectOption> options(const platform::PlistNode* norvaOptions);

// One option from its declaration; nothing when it has no "key".
std::optional<EffectOption> option(const OptionItems& items);

}  // namespace EffectInfoDiscovery

#pragma once
// Display names that override an effect bundle's own name, shared by the saver and the app so both
// show the same names.
#include <map>
#include <string>

namespace EffectDisplayNames {

// Effect identifier -> display name.
const std::map<std::string, std::string>& displayNames();

// The table's name for the identifier when it has one, else the fallback (the bundle's own name),
// without bidirectional controls: every place that shows or logs an effect's name gets it from here.
std::string displayName(const std::string& effectID, const std::string& fallback);

}  // namespace EffectDisplayNames

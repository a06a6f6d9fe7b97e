#include "shared/EffectDisplayNames.h"

#include "platform/core/Unicode.h"

namespace EffectDisplayNames {

const std::map<std::string, std::string>& displayNames() {
    static const std::map<std::string, std::string> names{
        {"com.norvaworks.savers.effect.marbles", "Orbs"},
    };
    return names;
}

std::string displayName(const std::string& effectID, const std::string& fallback) {
    const auto& names = displayNames();
    auto found = names.find(effectID);
    return platform::Unicode::withoutBidiControls(found != names.end() ? found->second : fallback);
}

}  // namespace EffectDisplayNames

#include "app/foundation/Catalog.h"

#include "platform/symbols/Symbols.h"
#include "shared/EffectDisplayNames.h"

namespace Catalog {

std::string displayName(const std::string& id, const std::string& fallback) {
    return EffectDisplayNames::displayName(id, fallback);
}

std::string symbol(const std::optional<std::string>& name, const std::string& fallback) {
    if (name && !name->empty() && platform::Symbols::has(*name)) return *name;
    return fallback;
}

}  // namespace Catalog

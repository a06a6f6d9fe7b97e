#include "saver/host/EffectDiscovery.h"

#include "shared/EffectDisplayNames.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/saver/Bundle.h"
#include "platform/saver/BundleLocalization.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace EffectDiscovery {

namespace {

constexpr std::string_view kEffectExtension = ".effect";

// Lies in the host's code, so the bundle that holds it is the one the host was loaded from.
const char kHostCodeMarker = 0;

bool hasEffectExtension(std::string_view name) {
    return name.size() > kEffectExtension.size() && name.ends_with(kEffectExtension);
}

std::string nameWithoutExtension(std::string_view fileName) {
    return std::string(fileName.substr(0, fileName.size() - kEffectExtension.size()));
}

// "CFBundleDisplayName" as the user sees it (a localised value first), else the folder's name;
// then the override table.
std::string displayName(const platform::Bundle& bundle, const std::string& id, std::string_view fileName) {
    const std::optional<std::string> name = platform::BundleLocalization::infoString(bundle, "CFBundleDisplayName");
    return EffectDisplayNames::displayName(id, name ? *name : nameWithoutExtension(fileName));
}

}  // namespace

std::vector<std::string> effectFolders() {
    std::vector<std::string> folders;
    if (auto host = platform::Bundle::containing(&kHostCodeMarker))
        folders.push_back(platform::Paths::join(host->resourcePath(), "Effects"));
    folders.push_back(platform::Paths::inHome("Library/Application Support/NorvaSavers/Effects"));
    return folders;
}

std::vector<Effect> scan(const std::vector<std::string>& folders) {
    std::set<std::string, std::less<>> taken;
    std::vector<Effect> effects;
    for (const std::string& folder : folders) {
        for (const std::string& entry : platform::Files::listFolder(folder)) {
            if (!hasEffectExtension(entry)) continue;
            const std::string url = platform::Paths::join(folder, entry);
            auto bundle = platform::Bundle::at(url);
            if (!bundle) continue;
            auto id = bundle->identifier();
            if (!id || !taken.insert(*id).second) continue;
            effects.push_back({*id, displayName(*bundle, *id, entry), url});
        }
    }
    std::stable_sort(effects.begin(), effects.end(),
                     [](const Effect& a, const Effect& b) { return a.name < b.name; });
    return effects;
}

std::vector<Effect> installedEffects() { return scan(effectFolders()); }

}  // namespace EffectDiscovery

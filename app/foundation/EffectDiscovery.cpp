#include "app/foundation/EffectDiscovery.h"

#include "app/foundation/BundledFonts.h"
#include "app/foundation/Catalog.h"
#include "app/foundation/EffectDiscoveryOptions.h"
#include "app/foundation/EffectDiscoveryResources.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/saver/Bundle.h"

#include <algorithm>
#include <set>

namespace {

const std::string kEffectExtension = ".effect";
const std::string kSymbolFallback = "sparkles";

std::vector<std::string> effectFolders() {
    std::vector<std::string> folders;
    if (auto saver = installedSaverURL()) folders.push_back(platform::Paths::join(*saver, "Contents/Resources/Effects"));
    folders.push_back(platform::Paths::inHome("Library/Application Support/NorvaSavers/Effects"));
    return folders;
}

// The file name without ".effect"; nothing when the name does not have exactly that extension.
std::optional<std::string> effectStem(const std::string& fileName) {
    if (fileName.size() <= kEffectExtension.size() || !fileName.ends_with(kEffectExtension)) return std::nullopt;
    return fileName.substr(0, fileName.size() - kEffectExtension.size());
}

std::optional<std::string> infoString(const platform::Bundle& bundle, std::string_view key) {
    const platform::PlistNode* value = bundle.object(key);
    return value ? value->string() : std::nullopt;
}

std::optional<std::string> catalogRow(const std::map<std::string, std::string>& table, const std::string& id) {
    auto row = table.find(id);
    return row == table.end() ? std::nullopt : std::optional<std::string>(row->second);
}

EffectInfo effectInfo(const platform::Bundle& bundle, const std::string& id, const std::string& stem) {
    EffectInfo info;
    info.id = id;
    info.options = EffectDiscovery::options(bundle.object("NorvaOptions"));
    const auto preview = EffectDiscovery::previewLocation(bundle, id);
    info.clip = EffectDiscovery::clipLocation(bundle, id);
    info.name = Catalog::displayName(id, infoString(bundle, "CFBundleDisplayName").value_or(stem));
    info.description = infoString(bundle, "NorvaDescription")
                           .value_or(catalogRow(Catalog::descriptions(), id).value_or(std::string()));
    info.icon = Catalog::symbol(catalogRow(Catalog::effectIcons(), id), kSymbolFallback);
    if (preview) info.preview = EffectDiscovery::loadPreview(*preview);
    info.url = bundle.path();
    return info;
}

}  // namespace

std::optional<std::string> installedSaverURL() {
    for (const char* name : {"Lumora.saver", "Norva Savers.saver"}) {
        const std::string path = platform::Paths::inHome(std::string("Library/Screen Savers/") + name);
        if (platform::Files::exists(path)) return path;
    }
    return std::nullopt;
}

std::vector<EffectInfo> installedEffectInfos() {
    std::set<std::string> seen;
    std::vector<EffectInfo> infos;
    for (const std::string& folder : effectFolders()) {
        for (const std::string& entry : platform::Files::listFolder(folder)) {
            const auto stem = effectStem(entry);
            if (!stem) continue;
            const auto bundle = platform::Bundle::at(platform::Paths::join(folder, entry));
            if (!bundle) continue;
            const auto id = bundle->identifier();
            if (!id || !seen.insert(*id).second) continue;

            BundledFonts::registerFonts(bundle->path());
            infos.push_back(effectInfo(*bundle, *id, *stem));
        }
    }
    std::stable_sort(infos.begin(), infos.end(), [](const EffectInfo& a, const EffectInfo& b) { return a.name < b.name; });
    return infos;
}

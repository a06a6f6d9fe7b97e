#include "saver/host/EffectDiscovery.h"

#include "shared/EffectBundleWalk.h"
#include "shared/EffectDisplayNames.h"

#include "platform/core/Paths.h"
#include "platform/saver/Bundle.h"
#include "platform/saver/BundleLocalization.h"

namespace EffectDiscovery {

namespace {

// Lies in the host's code, so the bundle that holds it is the one the host was loaded from.
const char kHostCodeMarker = 0;

// An effect folder's entry opened as a bundle that names its identifier.
struct OpenedBundle {
    platform::Bundle bundle;
    std::string id;
    EffectBundleWalk::Entry entry;
};

std::optional<OpenedBundle> openBundle(const EffectBundleWalk::Entry& entry) {
    auto bundle = platform::Bundle::at(entry.path);
    if (!bundle) return std::nullopt;
    auto id = bundle->identifier();
    if (!id) return std::nullopt;
    return OpenedBundle{std::move(*bundle), std::move(*id), entry};
}

// "CFBundleDisplayName" as the user sees it (a localised value first), else the folder's name
// without ".effect"; then the override table.
Effect effect(const OpenedBundle& opened) {
    const std::optional<std::string> name = platform::BundleLocalization::infoString(opened.bundle, "CFBundleDisplayName");
    return {opened.id, EffectDisplayNames::displayName(opened.id, name.value_or(opened.entry.stem)), opened.entry.path};
}

}  // namespace

std::vector<std::string> effectFolders() {
    std::vector<std::string> folders;
    if (auto host = platform::Bundle::containing(&kHostCodeMarker))
        folders.push_back(platform::Paths::join(host->resourcePath(), "Effects"));
    folders.push_back(EffectBundleWalk::userEffectsFolder());
    return folders;
}

std::vector<Effect> scan(const std::vector<std::string>& folders) {
    return EffectBundleWalk::collect(folders, openBundle, effect);
}

std::vector<Effect> installedEffects() { return scan(effectFolders()); }

}  // namespace EffectDiscovery

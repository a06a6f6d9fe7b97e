#include "app/foundation/EffectDiscovery.h"

#include "app/foundation/BundledFonts.h"
#include "app/foundation/Catalog.h"
#include "app/foundation/EffectDiscoveryOptions.h"
#include "app/foundation/EffectDiscoveryResources.h"
#include "app/foundation/PreviewPicture.h"
#include "app/foundation/SaverBundleNames.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/saver/Bundle.h"
#include "shared/EffectBundleWalk.h"

namespace {

const std::string kSymbolFallback = "sparkles";

std::vector<std::string> effectFolders() {
    std::vector<std::string> folders;
    if (auto saver = installedSaverURL()) folders.push_back(platform::Paths::join(*saver, "Contents/Resources/Effects"));
    folders.push_back(EffectBundleWalk::userEffectsFolder());
    return folders;
}

// An effect folder's entry whose Info.plist is a dictionary naming an identifier.
struct OpenedBundle {
    platform::Bundle bundle;
    std::string id;
    std::string stem;
};

std::optional<OpenedBundle> openInfoPlist(const EffectBundleWalk::Entry& entry) {
    auto bundle = platform::Bundle::at(entry.path);
    if (!bundle) return std::nullopt;
    auto id = bundle->identifier();
    if (!id) return std::nullopt;
    return OpenedBundle{std::move(*bundle), std::move(*id), entry.stem};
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
    info.options = EffectInfoDiscovery::options(bundle.object("NorvaOptions"));
    const auto preview = EffectInfoDiscovery::previewLocation(bundle, id);
    info.clip = EffectInfoDiscovery::clipLocation(bundle, id);
    info.name = Catalog::displayName(id, infoString(bundle, "CFBundleDisplayName").value_or(stem));
    info.description = infoString(bundle, "NorvaDescription")
                           .value_or(catalogRow(Catalog::descriptions(), id).value_or(std::string()));
    info.icon = Catalog::symbol(catalogRow(Catalog::effectIcons(), id), kSymbolFallback);
    if (preview) info.preview = PreviewPicture::fromFile(*preview);
    info.url = bundle.path();
    return info;
}

// An accepted bundle: its fonts are registered before its description is read.
EffectInfo acceptedEffect(const OpenedBundle& opened) {
    BundledFonts::registerFonts(opened.bundle.path());
    return effectInfo(opened.bundle, opened.id, opened.stem);
}

}  // namespace

std::optional<std::string> installedSaverURL() {
    for (std::string_view name : {SaverBundleNames::current, SaverBundleNames::older}) {
        const std::string path = platform::Paths::join(platform::Paths::inHome("Library/Screen Savers"), name);
        if (platform::Files::exists(path)) return path;
    }
    return std::nullopt;
}

std::vector<EffectInfo> installedEffectInfos() {
    return EffectBundleWalk::collect(effectFolders(), openInfoPlist, acceptedEffect);
}

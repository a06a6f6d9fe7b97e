#include "app/foundation/EffectDiscoveryResources.h"

#include "app/foundation/AppResources.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

namespace EffectInfoDiscovery {

namespace {

// "<app resources>/<folder>/<last part of id>.<extension>" when something exists there.
std::optional<std::string> appResource(const std::string& folder, const std::string& id, const std::string& extension) {
    const auto resources = AppResources::path();
    if (!resources) return std::nullopt;
    const std::string candidate =
        platform::Paths::join(platform::Paths::join(*resources, folder), lastIdentifierPart(id) + "." + extension);
    if (!platform::Files::exists(candidate)) return std::nullopt;
    return candidate;
}

}  // namespace

std::string lastIdentifierPart(const std::string& id) {
    std::size_t end = id.size();
    while (end > 0 && id[end - 1] == '.') --end;
    if (end == 0) return id;
    const std::size_t dot = id.rfind('.', end - 1);
    return id.substr(dot == std::string::npos ? 0 : dot + 1, end - (dot == std::string::npos ? 0 : dot + 1));
}

std::optional<std::string> previewLocation(const platform::Bundle& bundle, const std::string& id) {
    if (auto jpg = bundle.resource("preview", "jpg")) return jpg;
    if (auto png = bundle.resource("preview", "png")) return png;
    return appResource("Previews", id, "jpg");
}

std::optional<std::string> clipLocation(const platform::Bundle& bundle, const std::string& id) {
    if (auto mp4 = bundle.resource("preview", "mp4")) return mp4;
    return appResource("PreviewClips", id, "mp4");
}

}  // namespace EffectInfoDiscovery

#include "engine/StartSettings.h"

#include "platform/capture/ModifierKeys.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"

#include <optional>

namespace engine::StartSettings {

namespace {

constexpr const char* kSaverDomain = "com.apple.screensaver";
constexpr const char* kDockDomain = "com.apple.dock";
constexpr const char* kIdleKey = "idleTime";
constexpr const char* kCornerNames[kCornerCount] = {"tl", "tr", "bl", "br"};

std::string systemPreferencesFile(const std::string& domain) {
    return platform::Paths::system("/Library/Preferences/" + domain + ".plist");
}

std::optional<std::int64_t> integer(const std::optional<platform::PlistNode>& node) {
    if (!node) return std::nullopt;
    if (const auto whole = node->integer()) return whole;
    const auto* real = node->get<double>();
    if (!real || !(*real > -9.2e18 && *real < 9.2e18)) return std::nullopt;
    return static_cast<std::int64_t>(*real);
}

std::optional<platform::PlistNode> systemValue(const std::string& key, const std::string& domain) {
    const auto file = platform::Plist::readFile(systemPreferencesFile(domain));
    const platform::PlistNode* found = file && file->dict() ? file->dict()->find(key) : nullptr;
    if (!found) return std::nullopt;
    return *found;
}

}  // namespace

std::int64_t idleSeconds() {
    auto seconds = integer(platform::Preferences::valueInForce(kIdleKey, kSaverDomain));
    if (!seconds) seconds = integer(systemValue(kIdleKey, kSaverDomain));
    if (!seconds) return kDefaultIdleSeconds;
    return *seconds < 0 ? 0 : *seconds;
}

Corners corners() {
    Corners corners;
    for (int corner = 0; corner < kCornerCount; ++corner) {
        const std::string prefix = std::string("wvous-") + kCornerNames[corner];
        const auto action = integer(platform::Preferences::valueInForce(prefix + "-corner", kDockDomain));
        const auto modifier = integer(platform::Preferences::valueInForce(prefix + "-modifier", kDockDomain));
        corners[corner].action = action && *action != 0 ? *action : kNoAction;
        corners[corner].modifier = modifier.value_or(0);
    }
    return corners;
}

std::vector<std::string> files() {
    using platform::Preferences::Host;
    using platform::Paths::join;
    const std::string managed = platform::Paths::system("/Library/Managed Preferences");
    const std::string user = platform::Paths::loginName();
    std::vector<std::string> files;
    for (const std::string domain : {kSaverDomain, kDockDomain}) {
        const std::string fileName = domain + ".plist";
        if (!user.empty()) files.push_back(join(join(managed, user), fileName));
        files.push_back(join(managed, fileName));
        files.push_back(platform::Preferences::domainPath(domain, Host::Current));
        files.push_back(platform::Preferences::domainPath(domain, Host::Any));
    }
    files.push_back(systemPreferencesFile(kSaverDomain));
    return files;
}

bool modifiersHeld(std::int64_t needed, unsigned held) {
    struct Key {
        std::int64_t dockFlag;
        unsigned heldFlag;
    };
    constexpr Key keys[] = {{131072, platform::ModifierKeys::kShift},
                            {262144, platform::ModifierKeys::kControl},
                            {524288, platform::ModifierKeys::kAlt},
                            {1048576, platform::ModifierKeys::kSuper}};
    for (const Key& key : keys)
        if ((needed & key.dockFlag) && !(held & key.heldFlag)) return false;
    return true;
}

}  // namespace engine::StartSettings

#include "saver/host/EffectChoice.h"

#include "shared/NorvaPrefs.h"

#include "platform/core/Env.h"

#include <QRandomGenerator>

#include <algorithm>

namespace EffectChoice {

namespace {

const std::string kOldMercuryID = "com.norvaworks.savers.effect.mercury";
const std::string kQuicksilverID = "com.norvaworks.savers.effect.quicksilver";

std::string firstWanted(const std::optional<std::string>& kept) {
    if (kept) return *kept;
    if (auto fromEnvironment = platform::Env::get("NORVA_EFFECT")) return *fromEnvironment;
    if (auto fromSettings = NorvaPrefs::string("effect")) return *fromSettings;
    return shuffleID;
}

}  // namespace

std::string wantedIdentifier(const std::optional<std::string>& kept) {
    std::string wanted = firstWanted(kept);
    return wanted == kOldMercuryID ? kQuicksilverID : wanted;
}

std::size_t systemRandomIndex(std::size_t count) {
    return static_cast<std::size_t>(QRandomGenerator::system()->bounded(static_cast<quint64>(count)));
}

std::optional<EffectDiscovery::Effect> choose(const std::vector<EffectDiscovery::Effect>& installed,
                                              const std::string& wanted, const RandomIndex& randomIndex) {
    if (installed.empty()) return std::nullopt;
    auto match = std::find_if(installed.begin(), installed.end(),
                              [&](const EffectDiscovery::Effect& effect) { return effect.id == wanted; });
    if (match != installed.end()) return *match;
    return installed[std::min(randomIndex(installed.size()), installed.size() - 1)];
}

}  // namespace EffectChoice

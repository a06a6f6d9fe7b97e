#include "effects/common/EffectSettings.h"

#include "shared/NorvaPrefs.h"

#include <algorithm>

namespace EffectSettings {

platform::Dictionary read() { return NorvaPrefs::fileValues(); }

double number(const platform::Dictionary& values, const std::string& key, double fallback, double lowest,
              double highest) {
    auto found = values.find(key);
    const double value = found == values.end() ? fallback : found->second.numberValue().value_or(fallback);
    return std::clamp(value, lowest, highest);
}

std::string choice(const platform::Dictionary& values, const std::string& key, const std::vector<std::string>& choices,
                   const std::string& fallback) {
    auto found = values.find(key);
    auto text = found == values.end() ? std::nullopt : found->second.stringValue();
    if (!text || std::find(choices.begin(), choices.end(), *text) == choices.end()) return fallback;
    return *text;
}

}  // namespace EffectSettings

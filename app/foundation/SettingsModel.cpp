#include "app/foundation/SettingsModel.h"

#include "app/foundation/Catalog.h"
#include "app/foundation/EffectDiscovery.h"
#include "app/foundation/NorvaSettingsFile.h"
#include "app/foundation/SettingsKeys.h"
#include "app/foundation/VisibilityCondition.h"
#include "platform/core/Defaults.h"

#include <algorithm>
#include <cmath>

namespace {

const std::string kShuffleAllName = "Shuffle all";
const std::string kMenuBarIconKey = "menuBarIcon";

const platform::Value* find(const platform::Dictionary& values, const std::string& key) {
    auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

// What an option reads as while nothing is stored under its key.
std::string defaultText(const EffectOption::Kind& kind) {
    if (auto font = kind.get<EffectOption::Kind::Font>()) return font->def;
    if (auto slider = kind.get<EffectOption::Kind::Slider>()) return platform::shortestDecimal(slider->def);
    if (auto segmented = kind.get<EffectOption::Kind::Segmented>()) return segmented->def;
    if (kind.is<EffectOption::Kind::Toggle>()) return "off";
    return {};  // text: the placeholder is only a hint, not a value
}

// One decimal, halves away from zero: 0.35 -> 0.4, -0.25 -> -0.3.
double roundedToOneDecimal(double value) { return std::round(value * 10) / 10; }

}  // namespace

SettingsModel::SettingsModel(QObject* parent) : QObject(parent), selection_(Catalog::shuffleID) { reload(); }

void SettingsModel::setEffects(std::vector<EffectInfo> effects) {
    emit objectWillChange();
    effects_ = std::move(effects);
    emit effectsChanged();
}

void SettingsModel::setValues(platform::Dictionary values) {
    emit objectWillChange();
    values_ = std::move(values);
    emit valuesChanged();
}

void SettingsModel::setSelection(std::optional<std::string> selection) {
    emit objectWillChange();
    selection_ = std::move(selection);
    emit selectionChanged();
}

void SettingsModel::reload() { reread(Assign::always); }

void SettingsModel::reloadChanges() { reread(Assign::onlyChanges); }

void SettingsModel::reread(Assign assign) {
    platform::Dictionary values = NorvaSettingsFile::migrateMercuryMergeIfNeeded();
    std::vector<EffectInfo> effects = installedEffectInfos();
    if (assign == Assign::always || effects != effects_) setEffects(std::move(effects));
    if (assign == Assign::always || values != values_) setValues(std::move(values));
}

void SettingsModel::refreshValues() { setValues(NorvaSettingsFile::read()); }

void SettingsModel::notifyOnChange() const {
    if (onChange) onChange();
}

std::string SettingsModel::active() const {
    if (auto value = find(values_, std::string(SettingsKeys::effect)))
        if (auto id = value->stringValue()) return *id;
    return Catalog::shuffleID;
}

std::string SettingsModel::activeName() const {
    const std::string id = active();
    if (id == Catalog::shuffleID) return kShuffleAllName;
    auto effect = std::find_if(effects_.begin(), effects_.end(), [&](const EffectInfo& e) { return e.id == id; });
    return effect == effects_.end() ? kShuffleAllName : effect->name;
}

void SettingsModel::choose(const std::string& id) {
    NorvaSettingsFile::set(SettingsKeys::effect, platform::Value(id));
    refreshValues();
    notifyOnChange();
}

bool SettingsModel::boolValue(const std::string& key) const {
    auto value = find(values_, key);
    return value ? value->boolValue().value_or(false) : false;
}

double SettingsModel::doubleValue(const std::string& key, double fallback) const {
    auto value = find(values_, key);
    return value ? value->numberValue().value_or(fallback) : fallback;
}

std::string SettingsModel::text(const std::string& key) const {
    auto value = find(values_, key);
    return value ? value->stringValue().value_or(std::string()) : std::string();
}

void SettingsModel::setBool(const std::string& key, bool value) {
    NorvaSettingsFile::set(key, platform::Value(value));
    refreshValues();
    notifyOnChange();
}

void SettingsModel::setDouble(const std::string& key, double value) {
    NorvaSettingsFile::set(key, platform::Value(roundedToOneDecimal(value)));
    refreshValues();
}

void SettingsModel::setText(const std::string& key, const std::string& value) {
    NorvaSettingsFile::set(key, platform::Value(value));
    refreshValues();
}

bool SettingsModel::isCustomised(const EffectInfo& effect) const {
    return std::any_of(effect.options.begin(), effect.options.end(),
                       [&](const EffectOption& option) { return values_.count(option.key) > 0; });
}

void SettingsModel::reset(const EffectInfo& effect) {
    std::vector<std::string> keys;
    keys.reserve(effect.options.size());
    for (const EffectOption& option : effect.options) keys.push_back(option.key);
    NorvaSettingsFile::remove(keys);
    refreshValues();
}

std::string SettingsModel::resolved(const std::string& key) const {
    if (auto value = find(values_, key)) {
        if (auto text = value->stringValue()) return *text;
        if (auto flag = value->boolValue()) return *flag ? "on" : "off";
        if (auto number = value->numberValue()) return platform::shortestDecimal(*number);
    }
    for (const EffectInfo& effect : effects_)
        for (const EffectOption& option : effect.options)
            if (option.key == key) return defaultText(option.kind);
    return {};
}

bool SettingsModel::isVisible(const EffectOption& option) const {
    return VisibilityCondition::holds(option.meta.visibleWhen,
                                      [this](const std::string& key) { return resolved(key); });
}

bool SettingsModel::showsMenuBarIcon() const {
    auto stored = platform::Defaults::standard().object(kMenuBarIconKey);
    if (stored)
        if (auto shown = stored->get<bool>()) return *shown;
    return true;
}

void SettingsModel::setShowsMenuBarIcon(bool shown) {
    emit objectWillChange();
    platform::Defaults::standard().set(kMenuBarIconKey, platform::PlistNode(shown));
    emit showsMenuBarIconChanged();
    notifyOnChange();
}

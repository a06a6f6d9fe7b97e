#include "app/system/HotCorners.h"

#include "app/system/HelperLogGlobal.h"
#include "app/system/PreferenceNumber.h"
#include "platform/core/Defaults.h"
#include "platform/core/Preferences.h"
#include "platform/system/SystemAgents.h"

#include <optional>

namespace HotCorners {

namespace {

using platform::Preferences::Host;

constexpr const char* kCornerEntry = "corner";
constexpr const char* kModifierEntry = "modifier";

std::optional<std::int64_t> stored(const std::string& key) {
    return preferenceNumber(platform::Preferences::value(key, domain, Host::Any));
}

std::optional<std::int64_t> entry(const std::map<std::string, std::int64_t>& original, const char* name) {
    const auto found = original.find(name);
    if (found == original.end()) return std::nullopt;
    return found->second;
}

std::optional<platform::PlistNode> nodeOf(std::optional<std::int64_t> value) {
    if (!value) return std::nullopt;
    return platform::PlistNode(*value);
}

std::string decimalOrNone(std::optional<std::int64_t> value) { return value ? std::to_string(*value) : "(none)"; }

void storeOriginals(const Originals& originals) {
    platform::PlistDict stored;
    for (const auto& [id, original] : originals) {
        platform::PlistDict values;
        for (const auto& [name, value] : original) values.set(name, value);
        stored.set(id, values);
    }
    platform::Defaults::standard().set(originalsKey, stored);
}

}  // namespace

std::string actionName(std::int64_t number) {
    switch (number) {
    case 0:
    case 1: return "No action";
    case 2: return "Mission Control";
    case 3: return "Application Windows";
    case 4: return "Show Desktop";
    case 5: return "Start screen saver";
    case 6: return "Disable screen saver";
    case 7: return "Dashboard";
    case 10: return "Put Display to Sleep";
    case 11: return "Launchpad";
    case 12: return "Notification Center";
    case 13: return "Lock Screen";
    case 14: return "Quick Note";
    default: return "Another action (" + std::to_string(number) + ")";
    }
}

std::int64_t current(HotCorner corner) {
    const auto action = preferenceNumber(platform::Preferences::valueInForce(HotCornerInfo::cornerKey(corner), domain));
    return action && *action != 0 ? *action : none;
}

bool isManaged(HotCorner corner) { return platform::Preferences::isForced(HotCornerInfo::cornerKey(corner), domain); }

Originals originals() {
    const auto stored = platform::Defaults::standard().object(originalsKey);
    const platform::PlistDict* all = stored ? stored->dict() : nullptr;
    if (!all) return {};
    Originals result;
    for (const auto& [id, node] : all->entries()) {
        const platform::PlistDict* values = node.dict();
        if (!values) return {};
        auto& original = result[id];
        for (const auto& [name, value] : values->entries()) {
            const auto whole = value.integer();
            if (!whole) return {};
            original[name] = *whole;
        }
    }
    return result;
}

std::vector<RestorableCorner> restorable() {
    const Originals remembered = originals();
    std::vector<RestorableCorner> corners;
    for (HotCorner corner : HotCornerInfo::allCases) {
        const auto found = remembered.find(HotCornerInfo::id(corner));
        if (found == remembered.end()) continue;
        const auto action = entry(found->second, kCornerEntry);
        corners.push_back({corner, action && *action != 0 ? *action : none});
    }
    return corners;
}

bool apply(const Changes& changes, bool restartDock) {
    Originals remembered = originals();
    bool changed = false;
    for (const auto& [corner, action] : changes) {
        if (isManaged(corner)) continue;
        const std::string cornerKey = HotCornerInfo::cornerKey(corner);
        const std::string modifierKey = HotCornerInfo::modifierKey(corner);
        const auto storedAction = stored(cornerKey);
        const auto storedModifier = stored(modifierKey);
        if (storedAction.value_or(none) == action && storedModifier.value_or(0) == 0) continue;

        const std::string id = HotCornerInfo::id(corner);
        if (!remembered.contains(id)) {
            auto& original = remembered[id];
            if (storedAction) original[kCornerEntry] = *storedAction;
            if (storedModifier) original[kModifierEntry] = *storedModifier;
        }
        platform::Preferences::setValue(cornerKey, platform::PlistNode(action), domain, Host::Any);
        platform::Preferences::setValue(modifierKey, platform::PlistNode(std::int64_t{0}), domain, Host::Any);
        helperLogGlobal("hot corner " + id + ": " + decimalOrNone(storedAction) + " -> " + std::to_string(action));
        changed = true;
    }
    storeOriginals(remembered);
    if (changed && restartDock) {
        HotCorners::restartDock();
        return true;
    }
    return false;
}

bool restoreOriginals(bool restartDock) {
    const Originals remembered = originals();
    if (remembered.empty()) return false;
    bool changed = false;
    bool allWritten = true;
    for (HotCorner corner : HotCornerInfo::allCases) {
        const auto found = remembered.find(HotCornerInfo::id(corner));
        if (found == remembered.end() || isManaged(corner)) continue;
        const std::string cornerKey = HotCornerInfo::cornerKey(corner);
        const std::string modifierKey = HotCornerInfo::modifierKey(corner);
        const auto action = entry(found->second, kCornerEntry);
        const auto modifier = entry(found->second, kModifierEntry);
        if (stored(cornerKey) != action || stored(modifierKey) != modifier) changed = true;
        allWritten &= platform::Preferences::setValue(cornerKey, nodeOf(action), domain, Host::Any);
        allWritten &= platform::Preferences::setValue(modifierKey, nodeOf(modifier), domain, Host::Any);
        helperLogGlobal("hot corner " + found->first + ": restored " + decimalOrNone(action));
    }
    if (allWritten) platform::Defaults::standard().remove(originalsKey);
    if (changed && restartDock) {
        HotCorners::restartDock();
        return true;
    }
    return changed;
}

void restartDock() {
    const bool signalled = platform::SystemAgents::restart("Dock");
    helperLogGlobal("killall Dock exit=" + std::to_string(signalled ? 0 : 1));
}

}  // namespace HotCorners

#include "app/system/SystemIdle.h"

#include "app/system/HelperLogGlobal.h"
#include "app/system/PreferenceNumber.h"
#include "app/system/PowerReport.h"
#include "platform/core/Defaults.h"
#include "platform/core/Preferences.h"

namespace SystemIdle {

namespace {

using platform::Preferences::Host;

constexpr const char* kSetEntry = "set";
constexpr const char* kValueEntry = "value";

void rememberOriginalOnce() {
    if (originalRecord()) return;
    const auto stored = preferenceNumber(platform::Preferences::value(key, domain, Host::Current));
    platform::PlistDict record;
    record.set(kSetEntry, stored.has_value());
    record.set(kValueEntry, stored.value_or(0));
    platform::Defaults::standard().set(originalKey, record);
}

}  // namespace

std::optional<std::int64_t> current() { return preferenceNumber(platform::Preferences::valueInForce(key, domain)); }

bool isManaged() { return platform::Preferences::isForced(key, domain); }

std::string label(std::int64_t seconds) {
    if (seconds == 0) return "Never";
    if (seconds == 3600) return "1 hour";
    if (seconds % 3600 == 0) return std::to_string(seconds / 3600) + " hours";
    if (seconds == 60) return "1 minute";
    if (seconds % 60 == 0) return std::to_string(seconds / 60) + " minutes";
    return std::to_string(seconds) + " seconds";
}

std::optional<OriginalRecord> originalRecord() {
    const auto stored = platform::Defaults::standard().object(originalKey);
    const platform::PlistDict* record = stored ? stored->dict() : nullptr;
    if (!record) return std::nullopt;
    const platform::PlistNode* wasSet = record->find(kSetEntry);
    if (!wasSet || !wasSet->is<bool>()) return std::nullopt;
    const platform::PlistNode* value = record->find(kValueEntry);
    const auto whole = value ? value->integer() : std::nullopt;
    return OriginalRecord{*wasSet->get<bool>(), whole.value_or(0)};
}

bool set(std::optional<std::int64_t> seconds, bool rememberOriginal) {
    if (isManaged()) return false;
    if (rememberOriginal) rememberOriginalOnce();
    std::optional<platform::PlistNode> value;
    if (seconds) value = platform::PlistNode(*seconds);
    const bool synced = platform::Preferences::setValue(key, value, domain, Host::Current);
    helperLogGlobal("idleTime -> " + (seconds ? std::to_string(*seconds) : std::string("(removed)")) +
                    " synced=" + (synced ? "true" : "false"));
    return synced;
}

void restoreOriginal() {
    const auto record = originalRecord();
    if (!record) return;
    const std::optional<std::int64_t> seconds = record->set ? std::optional(record->value) : std::nullopt;
    const bool written = set(seconds, false);
    if (written || isManaged()) platform::Defaults::standard().remove(originalKey);
}

std::vector<std::int64_t> displaySleepMinutes() { return PowerReport::displaySleepMinutes(PowerReport::read()); }

}  // namespace SystemIdle

#include "app/settings/views/KeyWatch.h"

#include "app/foundation/SettingsModel.h"

KeyWatch::KeyWatch(SettingsModel& model, std::vector<std::string> keys, std::function<void()> changed,
                   QObject* owner)
    : QObject(owner), model_(model), keys_(std::move(keys)), changed_(std::move(changed)), seen_(current()) {
    connect(&model, &SettingsModel::valuesChanged, this, &KeyWatch::follow);
}

KeyWatch::Values KeyWatch::current() const {
    Values values;
    values.reserve(keys_.size());
    for (const std::string& key : keys_) {
        const auto found = model_.values().find(key);
        values.push_back(found == model_.values().end() ? std::nullopt : std::optional(found->second));
    }
    return values;
}

void KeyWatch::follow() {
    Values now = current();
    if (now == seen_) return;
    seen_ = std::move(now);
    changed_();
}

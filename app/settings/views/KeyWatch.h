#pragma once
// Calls `changed` after each change of the model's values under any of `keys` (a key added,
// removed or given another value); changes under other keys pass it by, so a view refreshes only
// what a change feeds. A child of `owner`. Main thread only.
#include "platform/core/Value.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class SettingsModel;

class KeyWatch : public QObject {
    Q_OBJECT
public:
    KeyWatch(SettingsModel& model, std::vector<std::string> keys, std::function<void()> changed, QObject* owner);

private:
    using Values = std::vector<std::optional<platform::Value>>;
    Values current() const;
    void follow();

    const SettingsModel& model_;
    const std::vector<std::string> keys_;
    const std::function<void()> changed_;
    Values seen_;
};

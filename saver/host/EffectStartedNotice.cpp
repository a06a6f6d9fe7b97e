#include "saver/host/EffectStartedNotice.h"

#include "platform/gui/DistributedNotificationCenter.h"

#include <utility>

namespace EffectStartedNotice {

namespace {

ScopedRecorder::Record& installedRecorder() {
    static ScopedRecorder::Record record;
    return record;
}

bool isTrue(const platform::Dictionary& values, const std::string& key) {
    auto found = values.find(key);
    return found != values.end() && found->second.boolValue().value_or(false);
}

}  // namespace

bool isWanted(const platform::Dictionary& values, bool isPreview) {
    return !isPreview && (isTrue(values, "snapshotOnLeftShift") || isTrue(values, "snapshotPotterySTL"));
}

QString object(std::uint32_t displayID, const std::string& effectName) {
    return QString::number(displayID) + QLatin1Char('\t') + QString::fromStdString(effectName);
}

void post(std::uint32_t displayID, const std::string& effectName) {
    const QString text = object(displayID, effectName);
    if (const auto& record = installedRecorder()) {
        record(name, text);
        return;
    }
    platform::DistributedNotificationCenter::shared().post(name, text);
}

ScopedRecorder::ScopedRecorder(Record record) : previous_(std::exchange(installedRecorder(), std::move(record))) {}

ScopedRecorder::~ScopedRecorder() { installedRecorder() = std::move(previous_); }

}  // namespace EffectStartedNotice

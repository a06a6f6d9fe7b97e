#include "app/capture/SaverSnapshot.h"

#include "app/foundation/NorvaSettingsFile.h"
#include "platform/capture/RawInputWatcher.h"
#include "platform/gui/Workspace.h"

#include <QUrl>

namespace SaverSnapshot {

namespace {

bool isTrue(std::string_view key) {
    const platform::Dictionary values = NorvaSettingsFile::read();
    const auto found = values.find(std::string(key));
    return found != values.end() && found->second.boolValue().value_or(false);
}

}  // namespace

const platform::Logger& log() {
    static const platform::Logger logger("com.norvaworks.savers", "snapshot");
    return logger;
}

bool enabled() { return isTrue(settingKey); }

bool stlEnabled() { return isTrue(stlSettingKey); }

bool hasInputMonitoring() { return platform::RawInputWatcher::isAvailable(); }

bool requestInputMonitoring() { return hasInputMonitoring(); }

bool openInputMonitoringSettings() {
    return platform::Workspace::openURL(
        QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ListenEvent")));
}

}  // namespace SaverSnapshot

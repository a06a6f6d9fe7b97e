#pragma once
// The left-Shift snapshots' shared names: the two settings keys and their readers, the two
// notifications the running screen saver posts, the feature's log channel, and the key-listening
// ("Input Monitoring") access, which on this system is XInput 2 on the X display.
#include "platform/core/Log.h"

#include <QString>

#include <string_view>

namespace SaverSnapshot {

inline constexpr std::string_view settingKey = "snapshotOnLeftShift";
inline constexpr std::string_view stlSettingKey = "snapshotPotterySTL";

inline const QString effectNotification = QStringLiteral("com.norvaworks.savers.effectStarted");
inline const QString profileNotification = QStringLiteral("com.norvaworks.savers.potteryProfile");

// Subsystem "com.norvaworks.savers", category "snapshot"; created on first use.
const platform::Logger& log();

// "snapshotOnLeftShift" and "snapshotPotterySTL" as the settings file holds them now: true only for
// the Boolean true; false for a missing or unreadable file, any other value or kind. Log nothing.
bool enabled();
bool stlEnabled();

// Whether raw key events of the whole display can be watched (XInput 2 on the X display).
bool hasInputMonitoring();
// There is nothing to grant on this system: the same answer as hasInputMonitoring().
bool requestInputMonitoring();
// There is no settings pane for it: logs the pane's URL and reports false.
bool openInputMonitoringSettings();

}  // namespace SaverSnapshot

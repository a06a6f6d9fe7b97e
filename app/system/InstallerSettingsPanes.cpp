#include "app/system/InstallerSettingsPanes.h"

#include "platform/gui/Workspace.h"

#include <QString>
#include <QUrl>

namespace Installer {

namespace {

void openPane(std::string_view url) {
    platform::Workspace::openURL(QUrl(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()))));
}

}  // namespace

void openScreenSaverSettings() { openPane(screenSaverSettingsURL); }

void openScreenRecordingSettings() { openPane(screenRecordingSettingsURL); }

}  // namespace Installer

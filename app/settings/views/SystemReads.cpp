#include "app/settings/views/SystemReads.h"

#include "app/foundation/SettingsModel.h"
#include "app/system/InstallerLoginItem.h"
#include "app/system/LaunchPrompt.h"
#include "platform/gui/CaptureAccess.h"

SystemReads SystemReads::standard(const SettingsModel& model) {
    return {[] { return Installer::opensAtLogin(); }, [] { return LaunchPrompt::enabled(); },
            [&model] { return model.showsMenuBarIcon(); }, [] { return platform::CaptureAccess::preflight(); }};
}

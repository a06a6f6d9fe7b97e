#include "app/system/InstallerLoginItem.h"

#include "app/foundation/HelperLog.h"
#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerDefaultsKeys.h"
#include "app/system/InstallerTestMode.h"
#include "platform/system/LoginItem.h"
#include "platform/system/MainBundle.h"

namespace Installer {

namespace {

// Registers or removes this app's login item.
platform::Status changeLoginItem(bool on) {
    if (!on) return platform::LoginItem::unregisterApp();
    auto app = platform::MainBundle::bundle();
    auto executable = app ? app->executablePath() : std::nullopt;
    if (!executable) return platform::Failure{"this app has no bundle executable to start at login"};
    return platform::LoginItem::registerApp(*executable);
}

}  // namespace

bool opensAtLogin() {
    auto stored = defaults().object(std::string(DefaultsKeys::openAtLogin));
    auto flag = stored ? stored->boolean() : std::nullopt;
    return flag.value_or(true);
}

platform::Status renewLoginItem() { return testing() ? platform::Status{} : changeLoginItem(true); }

void setOpensAtLogin(bool on) {
    defaults().set(std::string(DefaultsKeys::openAtLogin), platform::PlistNode(on));
    if (testing()) return;
    const platform::Status changed = changeLoginItem(on);
    if (!changed) helperLog().error("installer login item %{bool,public}d: %{public}s", on, changed.error());
}

}  // namespace Installer

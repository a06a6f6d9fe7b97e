#include "app/system/InstallerUninstall.h"

#include "app/foundation/HelperLog.h"
#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerDefaultsKeys.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerTestMode.h"
#include "app/system/InstallerTools.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Text.h"
#include "platform/core/Preferences.h"
#include "platform/system/LoginItem.h"
#include "platform/system/MainBundle.h"
#include "platform/system/UrlSchemeRegistration.h"

namespace Installer {

namespace {

// Removes what is at the path; true only when something was there and now is gone. The removal
// works relative to each open folder and never follows a link: a link planted as the shared data
// or anywhere in it is removed itself, never what it points at.
bool removeExisting(const std::string& path) {
    return platform::Files::exists(path) && platform::Files::removeAll(path);
}

// Takes back what the app registered with the system outside test mode: the login item and the
// handler of its URL scheme, which would otherwise outlive the app.
void unregisterFromSystem() {
    platform::LoginItem::unregisterApp();
    const platform::Status unregistered = platform::UrlSchemeRegistration::removeRegistration();
    if (!unregistered) helperLog().error("installer URL scheme: %{public}s", unregistered.error());
}

// Removes the app's whole preferences domain (its standard defaults) for good: nothing this
// process still does before it ends writes it again. False when the app has no bundle identifier.
bool removeAppPreferences() {
    auto identifier = platform::MainBundle::identifier();
    if (!identifier || identifier->empty()) return false;
    platform::Preferences::removeDomain(*identifier, platform::Preferences::Host::Any);
    return true;
}

}  // namespace

std::vector<std::string> uninstall(bool deleteData) {
    if (!testing()) unregisterFromSystem();
    std::vector<std::string> lines{"login item removed"};

    const std::string folder = saversDir();
    for (std::string_view name : {saverName, oldSaverName}) {
        if (removeExisting(platform::Paths::join(folder, name))) lines.push_back("removed " + std::string(name));
    }
    if (deleteData) {
        const std::string data = sharedData();
        if (removeExisting(data)) lines.push_back("removed " + data);
    }

    platform::Defaults store = defaults();
    for (std::string_view key : DefaultsKeys::all) store.remove(std::string(key));
    if (deleteData && !testing() && removeAppPreferences()) lines.push_back("app preferences removed");

    if (!testing()) reloadSaverHost();
    helperLog().log("installer uninstall: %{public}s", platform::Text::joined(lines, "; "));
    return lines;
}

}  // namespace Installer

#include "app/system/InstallerLaunchCheck.h"

#include "app/foundation/HelperLog.h"
#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerDefaultsKeys.h"
#include "app/system/InstallerFileOperations.h"
#include "app/system/InstallerInstall.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSaverState.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <exception>

namespace Installer {

namespace {

// Installations from before the "setupDone" key: the saver is installed and the shared settings
// file exists, so setup was done then. A stored value, also false, is left alone.
void markSetupDoneForOlderInstallations() {
    platform::Defaults store = defaults();
    if (store.object(std::string(DefaultsKeys::setupDone))) return;
    if (!FileOperations::isPresent(installedURL())) return;
    if (!platform::Files::isRegularFile(platform::Paths::join(sharedData(), "settings.json"))) return;
    store.set(std::string(DefaultsKeys::setupDone), platform::PlistNode(true));
}

void updateOlderSaver() {
    try {
        installSaver();
    } catch (const std::exception& error) {
        helperLog().error("installer update failed: %{public}s", error.what());
    }
}

}  // namespace

bool launchCheck() {
    markSetupDoneForOlderInstallations();
    const SaverState state = saverState();
    const bool done = setupDone();
    helperLog().log("installer launch: saver %{public}s setupDone=%{bool,public}d", rawValue(state), done);
    if (state == SaverState::older && done) updateOlderSaver();  // never changes "setupDone"
    return state == SaverState::missing || !done;
}

}  // namespace Installer

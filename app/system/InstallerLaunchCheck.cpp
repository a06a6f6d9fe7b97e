#include "app/system/Installer.h"

#include "app/foundation/HelperLog.h"
#include "app/system/InstallerDefaultsKeys.h"
#include "app/system/InstallerSelection.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <QThreadPool>

#include <exception>

namespace Installer {

namespace {

// Installations from before the "setupDone" key: the saver is installed and the shared settings
// file exists, so setup was done then. A stored value, also false, is left alone.
void markSetupDoneForOlderInstallations() {
    platform::Defaults store = defaults();
    if (store.object(std::string(DefaultsKeys::setupDone))) return;
    if (!platform::Files::exists(installedURL())) return;
    if (!platform::Files::isRegularFile(platform::Paths::join(sharedData(), "settings.json"))) return;
    store.set(std::string(DefaultsKeys::setupDone), platform::PlistNode(true));
}

void updateOlderSaver() {
    try {
        installSaver();
    } catch (const std::exception& error) {
        helperLog().log("installer update failed: %{public}s", {error.what()});
    }
}

// A choice that names this product under an old name or path is pointed at the installed saver
// again, in the background; another maker's saver is never replaced here.
void reselectIfStale() {
    if (!currentSelection().is(Selection::Case::stale)) return;
    QThreadPool::globalInstance()->start([] { selectLumora(false); });
}

}  // namespace

bool launchCheck() {
    markSetupDoneForOlderInstallations();
    const SaverState state = saverState();
    const bool done = setupDone();
    helperLog().log("installer launch: saver %{public}s setupDone=%{bool,public}d", {rawValue(state), done});
    if (state == SaverState::older && done) updateOlderSaver();  // never changes "setupDone"
    if (done) reselectIfStale();
    return state == SaverState::missing || !done;
}

}  // namespace Installer

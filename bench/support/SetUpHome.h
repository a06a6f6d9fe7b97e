#pragma once
// A home where Lumora's first-run setup is done, for benchmarks that launch the app as a returning
// user: Lumora.saver installed from the built app by the installer itself, "setupDone" true in the
// app's own defaults, and bench effects beside the saver's sample effects so that `effects` effects
// are installed in all. Works on the current HOME and NORVA_SYSTEM_ROOT; test mode must be off.
#include "app/foundation/SettingsModel.h"
#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerInstall.h"
#include "app/system/InstallerPaths.h"
#include "bench/support/EffectBundles.h"
#include "bench/support/BenchEnvironment.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/system/MainBundle.h"

#include <sys/stat.h>

#include <exception>
#include <string>
#include <vector>

namespace benchsupport {

// The scratch folders of one home under `folder` (home, system root, a private runtime folder),
// set in this process's environment for itself and its children; test mode off.
inline void useScratchHome(const std::string& folder) {
    const std::string home = folder + "/home";
    const std::string runtime = folder + "/runtime";
    for (const std::string& each : {home, folder + "/system", runtime}) platform::Files::createFolders(each);
    chmod(runtime.c_str(), 0700);
    benchsupport::setEnvironment("HOME", home);
    benchsupport::setEnvironment("NORVA_SYSTEM_ROOT", folder + "/system");
    benchsupport::setEnvironment("XDG_RUNTIME_DIR", runtime);
    benchsupport::setEnvironment("XDG_CONFIG_HOME", home + "/.config");
    benchsupport::setEnvironment("XDG_DATA_HOME", home + "/.local/share");
    benchsupport::unsetEnvironment("LUMORA_TEST_HOME");
}

// Empty on success, else why the home could not be prepared.
inline std::string prepareSetUpHome(const std::string& appBundle, int effects) {
    try {
        platform::MainBundle::ScopedOverride app(appBundle);
        Installer::installSaver();
        Installer::setSetupDone(true);
    } catch (const std::exception& error) {
        return "installing Lumora.saver from " + appBundle + " failed: " + error.what();
    }
    const int samples = static_cast<int>(platform::Files::listFolder(saverEffects()).size());
    if (samples > effects) return "the saver alone carries more than " + std::to_string(effects) + " effects";
    makeBundles(effects - samples, true);
    if (!Installer::setupDone()) return "setupDone did not read back true";
    return {};
}

// The names of the installed effects, in the order the app's menus list them.
inline std::vector<std::string> installedEffectNames() {
    SettingsModel model;
    std::vector<std::string> names;
    for (const EffectInfo& effect : model.effects()) names.push_back(effect.name);
    return names;
}

}  // namespace benchsupport

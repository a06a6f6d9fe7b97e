#include "app/system/InstallerInstall.h"

#include "app/foundation/HelperLog.h"
#include "app/system/InstallerFileOperations.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSaverState.h"
#include "app/system/InstallerTestMode.h"
#include "app/system/InstallerTools.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/system/CodeSignature.h"
#include "platform/system/MainBundle.h"
#include "platform/system/UrlSchemeRegistration.h"

#include <filesystem>

namespace Installer {

namespace {

constexpr const char* kNoSaverInside = "This copy of Lumora has no screen saver inside it.";
constexpr const char* kSaverDamaged =
    "The screen saver inside Lumora is damaged (its signature does not check out). Download Lumora again.";
constexpr const char* kTemporaryBundleName = ".Lumora-installing.saver";

// Strips the download quarantine from the copied bundle; where no such tool exists this does
// nothing.
void clearQuarantine(const std::string& bundle) {
    run(platform::Paths::system("/usr/bin/xattr"), {"-dr", "com.apple.quarantine", bundle});
}

// Makes this app the handler of "norvasavers:" URLs, which the installed saver's configure sheet
// opens. Not in test mode, like the login item.
void registerUrlScheme() {
    if (testing()) return;
    auto app = platform::MainBundle::bundle();
    auto executable = app ? app->executablePath() : std::nullopt;
    if (!executable) return;
    const platform::Status registered = platform::UrlSchemeRegistration::ensureRegistered(*executable);
    if (!registered) helperLog().error("installer URL scheme: %{public}s", registered.error());
}

}  // namespace

bool signatureValid(const std::string& bundleURL) {
    return platform::CodeSignature::checkStatic(bundleURL).valid;
}

void installSaver() {
    auto bundled = bundledURL();
    if (!bundled) throw Failure(kNoSaverInside);
    if (!signatureValid(*bundled)) throw Failure(kSaverDamaged);

    const std::string folder = saversDir();
    std::filesystem::create_directories(folder);

    const std::string temporary = platform::Paths::join(folder, kTemporaryBundleName);
    platform::Files::removeAll(temporary);
    FileOperations::copyBundle(*bundled, temporary);
    clearQuarantine(temporary);

    const std::string installed = installedURL();
    FileOperations::putInPlace(temporary, installed);
    platform::Files::removeAll(platform::Paths::join(folder, oldSaverName));

    helperLog().log("installer installed saver build %{public}ld", buildNumber(installed));
    registerUrlScheme();
    reloadSaverHost();
}

}  // namespace Installer

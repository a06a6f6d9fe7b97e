// "--select-screensaver" and "--setup-selftest": the installer and the screen-saver choice, run
// synchronously, with no window and no event loop.
#include "app/shell/modes/ModeRunners.h"

#include "app/system/InstallerInstall.h"
#include "app/system/InstallerLaunchCheck.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSaverState.h"
#include "app/system/InstallerSelection.h"
#include "app/system/InstallerTestMode.h"
#include "app/system/InstallerUninstall.h"
#include "platform/core/Text.h"

#include <exception>
#include <iostream>
#include <vector>

namespace ModeRunners {

namespace {

using platform::Text::trueOrFalse;

std::string_view saverStateText() { return Installer::rawValue(Installer::saverState()); }

// "<label><result> -> <selection read again>"; gives the result.
bool printSelect(const char* label, bool replacingOther) {
    const bool result = Installer::selectLumora(replacingOther);
    std::cout << label << trueOrFalse(result) << " -> " << Installer::currentSelection().text() << '\n';
    return result;
}

}  // namespace

int selectScreenSaver(bool replacingOther) {
    std::cout << "before: " << Installer::currentSelection().text() << '\n';
    return finishedWith(printSelect("result: ", replacingOther) ? 0 : 1);
}

int setupSelfTest(const SetupSelfTest& call) {
    if (!Installer::testing()) {
        std::cout << "FAIL: set LUMORA_TEST_HOME to a scratch folder\n";
        return finishedWith(2);
    }
    const std::optional<std::string> bundled = Installer::bundledURL();
    std::cout << "bundled saver: " << bundled.value_or("none") << " build "
              << (bundled ? Installer::buildNumber(*bundled) : 0) << '\n';
    std::cout << "before: saver " << saverStateText() << ", selection " << Installer::currentSelection().text();
    std::cout << ", launchCheck says setup=" << trueOrFalse(Installer::launchCheck()) << '\n';
    if (call.install) {
        try {
            Installer::installSaver();
        } catch (const std::exception& error) {
            std::cout << "FAIL install: " << error.what() << '\n';
            return finishedWith(1);
        }
        const std::string installed = Installer::installedURL();
        std::cout << "installed: saver " << saverStateText() << " build " << Installer::buildNumber(installed)
                  << " signature ok " << trueOrFalse(Installer::signatureValid(installed)) << '\n';
    }
    printSelect("select (only Apple default): ", false);
    if (call.force) printSelect("select (replace other): ", true);
    if (call.uninstall) {
        const std::vector<std::string> lines = Installer::uninstall(true);
        std::cout << "uninstall: " << platform::Text::quotedList(lines) << "; saver " << saverStateText() << '\n';
    }
    return finishedWith(0);
}

}  // namespace ModeRunners

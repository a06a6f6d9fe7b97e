// Lumora.app's program entry: a command-line mode when the arguments ask for one, else the one
// running copy of the menu-bar app (a later launch hands its URLs or a reopen to it and ends).
#include "app/capture/DesktopSnapshots.h"
#include "app/settings/views/SettingsWindowController.h"
#include "app/shell/modes/CommandLineModes.h"
#include "app/shell/program/MenuBarApp.h"
#include "app/shell/program/SecondLaunch.h"
#include "app/shell/windows/AppIcon.h"
#include "app/system/InstallerRelocation.h"
#include "platform/core/QtPlatformChoice.h"
#include "platform/system/SingleInstance.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The desktop-snapshot state exists before any timer, trigger or mode can touch it.
    DesktopSnapshots::shared();
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
    platform::chooseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    application.setWindowIcon(AppIcon::icon());
    SettingsWindowController::prepareApplication(application);

    const QStringList arguments = QApplication::arguments();
    if (auto status = CommandLineModes::run(arguments)) return *status;

    bool forwarded = false;
    auto instance = platform::SingleInstance::claimOrForward(SecondLaunch::kInstanceName,
                                                             SecondLaunch::messages(arguments), &forwarded);
    if (forwarded) return 0;
    // A copy moved into Applications starts as a new instance, not as a later launch of this one.
    Installer::setBeforeRelaunch([&instance] { instance->release(); });

    MenuBarApp menuBarApp(application, arguments);
    menuBarApp.listen(*instance);
    menuBarApp.start();
    const int status = QApplication::exec();
    Installer::setBeforeRelaunch({});
    return status;
}

#include "app/shell/program/Program.h"

#include "app/capture/DesktopSnapshots.h"
#include "app/settings/views/SettingsWindowController.h"
#include "app/shell/program/MenuBarApp.h"
#include "app/shell/program/SecondLaunch.h"
#include "app/shell/windows/AppIcon.h"
#include "app/system/InstallerRelocation.h"
#include "app/ui/AppStyle.h"
#include "app/ui/FontWarmUp.h"
#include "platform/core/Clock.h"
#include "platform/core/ExecutableAtStart.h"
#include "platform/core/QtPlatformChoice.h"
#include "platform/system/SingleInstance.h"

#include <QApplication>

namespace Program {

void prepareProcess() {
    platform::ExecutableAtStart::take();
    platform::chooseMediaBackend();
    platform::chooseOffscreenWithoutDisplay();
    DesktopSnapshots::shared();
}

void prepareApplication(QApplication& application) {
    QApplication::setStyle(new ui::AppStyle);
    SettingsWindowController::prepareApplication(application);
}

void applyAppIcon() { QApplication::setWindowIcon(AppIcon::icon()); }

int runMenuBarApp(QApplication& application, const QStringList& arguments,
                  const std::function<void(MenuBarApp&)>& afterLaunch) {
    bool forwarded = false;
    auto instance = platform::SingleInstance::claimOrForward(SecondLaunch::kInstanceName,
                                                             SecondLaunch::messages(arguments), &forwarded);
    if (forwarded) return 0;
    AppIcon::startReading();
    ui::FontWarmUp::start();
    // A copy moved into Applications starts as a new instance, not as a later launch of this one.
    Installer::setBeforeRelaunch([&instance] { instance->release(); });

    MenuBarApp menuBarApp(application, arguments);
    menuBarApp.listen(*instance);
    menuBarApp.start([&menuBarApp, &afterLaunch] {
        if (afterLaunch) afterLaunch(menuBarApp);
    });
    const int status = QApplication::exec();
    AppIcon::finishReading();
    ui::FontWarmUp::finish();
    Installer::setBeforeRelaunch({});
    return status;
}

}  // namespace Program

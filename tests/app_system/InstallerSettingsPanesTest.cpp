#include "tests/app_system/InstallerTestFixture.h"

#include "app/system/InstallerSettingsPanes.h"
#include "platform/gui/Workspace.h"

using installertests::InstallerTest;

// The panes do not exist on this system: opening one is logged and nothing else is launched, in
// test mode too.
TEST_F(InstallerTest, PaneOpenersAskForTheirPanesAndAreRefused) {
    std::vector<QUrl> handedOver;
    platform::Workspace::ScopedOpener opener([&](const QUrl& url) {
        handedOver.push_back(url);
        return true;
    });

    Installer::openScreenSaverSettings();
    Installer::openScreenRecordingSettings();

    EXPECT_TRUE(handedOver.empty());
    EXPECT_TRUE(log.contains(
        "open x-apple.systempreferences:com.apple.Wallpaper-Settings.extension -> no System Settings pane here"));
    EXPECT_TRUE(log.contains("open x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture -> "
                             "no System Settings pane here"));
}

#include "tests/app_system/InstallerTestFixture.h"

#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerTestMode.h"
#include "app/system/InstallerUninstall.h"

#include <unistd.h>

#include <climits>

using installertests::InstallerTest;

TEST_F(InstallerTest, TestModePutsEveryPathUnderTheTestHome) {
    useApp();
    EXPECT_TRUE(Installer::testing());
    EXPECT_EQ(Installer::testHome(), testHomeFolder);
    EXPECT_EQ(Installer::home(), testHomeFolder);
    EXPECT_EQ(Installer::saversDir(), testHomeFolder + "/Library/Screen Savers");
    EXPECT_EQ(Installer::installedURL(), testHomeFolder + "/Library/Screen Savers/Lumora.saver");
    EXPECT_EQ(Installer::wallpaperStore(),
              testHomeFolder + "/Library/Application Support/com.apple.wallpaper/Store/Index.plist");
    EXPECT_EQ(Installer::sharedData(), testHomeFolder + "/Shared/NorvaSavers");
    EXPECT_EQ(Installer::bundledURL(), bundledSaver());  // always the app's own copy
    EXPECT_EQ(Installer::defaults().domain(), "com.norvaworks.savers.helper.test");
}

TEST_F(InstallerTest, OutsideTestModePathsFollowTheHomeAndTheSystemRoot) {
    leaveTestMode();
    useApp({.carriesSaver = false});
    EXPECT_FALSE(Installer::testing());
    EXPECT_EQ(Installer::testHome(), std::nullopt);
    EXPECT_EQ(Installer::home(), scratch.home());
    EXPECT_EQ(Installer::installedURL(), scratch.home() + "/Library/Screen Savers/Lumora.saver");
    EXPECT_EQ(Installer::sharedData(), scratch.sharedFolder());
    EXPECT_EQ(Installer::bundledURL(), std::nullopt);
    EXPECT_EQ(Installer::defaults().domain(), "com.norvaworks.savers.helper");
}

TEST_F(InstallerTest, TheTestHomeIsReadOncePerProcess) {
    EXPECT_EQ(Installer::home(), testHomeFolder);
    platform::Env::ScopedOverride changed("LUMORA_TEST_HOME", scratch.root() + "/other");
    EXPECT_EQ(Installer::home(), testHomeFolder);
    Installer::rereadTestHome();
    EXPECT_EQ(Installer::home(), scratch.root() + "/other");
}

// Taken against the current folder, an empty or relative test home would let the uninstall remove
// whatever lies there. Test mode stays on, in a fresh folder of its own.
TEST_F(InstallerTest, AnEmptyOrRelativeTestHomeIsNeverTheCurrentFolder) {
    char previous[PATH_MAX];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    const std::string current = scratch.root() + "/current";
    testsupport::writeFile(current + "/Library/Screen Savers/Lumora.saver/Contents/Info.plist", "x");
    testsupport::writeFile(current + "/Shared/NorvaSavers/settings.json", "{}");
    ASSERT_EQ(::chdir(current.c_str()), 0);

    std::string earlier;
    for (const std::string value : {"", ".", "relative/home", "Library"}) {
        platform::Env::ScopedOverride variable("LUMORA_TEST_HOME", value);
        Installer::rereadTestHome();
        const std::string home = Installer::home();
        EXPECT_TRUE(Installer::testing()) << value;
        EXPECT_EQ(home.rfind("/tmp/lumora-test-home.", 0), 0u) << home;
        EXPECT_NE(home, earlier);
        EXPECT_TRUE(platform::Files::isFolder(home));
        EXPECT_TRUE(platform::Files::listFolder(home).empty());
        EXPECT_TRUE(log.contains("installer test home \"" + value + "\" is not an absolute path; using " + home));

        EXPECT_EQ(Installer::uninstall(true), std::vector<std::string>{"login item removed"}) << value;
        EXPECT_TRUE(platform::Files::exists(current + "/Library/Screen Savers/Lumora.saver"));
        EXPECT_TRUE(platform::Files::exists(current + "/Shared/NorvaSavers/settings.json"));
        platform::Files::removeAll(home);
        earlier = home;
    }
    ASSERT_EQ(::chdir(previous), 0);
}

#include "tests/app_system/InstallerTestFixture.h"
#include "tests/app_system/LoggedLevel.h"

#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerLaunchCheck.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSaverState.h"
#include "app/system/InstallerSelection.h"
#include "app/system/InstallerStaleRepair.h"
#include "platform/core/Plist.h"
#include "platform/system/FileURL.h"

#include <QThreadPool>

using installertests::InstallerTest;
using Installer::SaverState;

namespace {

// A wallpaper store with one screen-saver slot whose choice names the bundle at that path.
void writeStoreNaming(const std::string& saverPath) {
    platform::PlistDict module;
    module.set("relative", platform::FileURL::fromPath(saverPath));
    platform::PlistDict configuration;
    configuration.set("module", module);
    auto configurationBytes = platform::Plist::write(configuration, platform::Plist::Format::Binary);
    ASSERT_TRUE(configurationBytes);

    platform::PlistDict choice;
    choice.set("Provider", "com.apple.wallpaper.choice.screen-saver");
    choice.set("Configuration", platform::PlistData{*configurationBytes});
    choice.set("Files", platform::PlistArray{});
    platform::PlistDict content;
    content.set("Choices", platform::PlistArray{choice});
    platform::PlistDict slot;
    slot.set("Content", content);
    slot.set("LastSet", platform::PlistDate{700000000});
    slot.set("LastUse", platform::PlistDate{700000000});
    platform::PlistDict displays;
    displays.set("Idle", slot);
    platform::PlistDict store;
    store.set("AllSpacesAndDisplays", displays);
    platform::Files::createFolders(platform::Paths::parent(Installer::wallpaperStore()));
    ASSERT_TRUE(platform::Plist::writeFile(Installer::wallpaperStore(), store, platform::Plist::Format::Binary));
}

std::optional<bool> storedSetupDone() {
    auto stored = Installer::defaults().object("setupDone");
    return stored ? stored->boolean() : std::nullopt;
}

}  // namespace

TEST_F(InstallerTest, LaunchCheckMarksOlderInstallationsAsSetUp) {
    useApp({.saverBuild = "12"});
    installSaverByHand("12");
    testsupport::writeFile(Installer::sharedData() + "/settings.json", "{}");

    EXPECT_FALSE(Installer::launchCheck());
    EXPECT_EQ(storedSetupDone(), true);
    EXPECT_TRUE(log.contains("installer launch: saver current setupDone=true"));
}

TEST_F(InstallerTest, LaunchCheckNeedsSetupUntilTheSaverIsThereAndSetupIsDone) {
    struct Case {
        const char* name;
        std::optional<bool> storedSetupDone;
        std::optional<std::string> installedBuild;  // nothing: not installed
        bool settingsFile;
        bool setupNeeded;
        std::optional<bool> setupDoneAfter;
    };
    const std::vector<Case> table = {
        {"stored false is kept", false, "12", true, true, false},
        {"no settings file: no migration", std::nullopt, "12", false, true, std::nullopt},
        {"no saver: no migration", std::nullopt, std::nullopt, true, true, std::nullopt},
        {"done but missing", true, std::nullopt, true, true, true},
        {"done and newer", true, "13", true, false, true},
        {"done and current", true, "12", false, false, true},
    };
    for (const auto& c : table) {
        platform::Files::removeAll(testHomeFolder);
        Installer::defaults().remove("setupDone");
        useApp({.saverBuild = "12"});
        if (c.storedSetupDone) Installer::setSetupDone(*c.storedSetupDone);
        if (c.installedBuild) installSaverByHand(c.installedBuild);
        if (c.settingsFile) testsupport::writeFile(Installer::sharedData() + "/settings.json", "{}");

        EXPECT_EQ(Installer::launchCheck(), c.setupNeeded) << c.name;
        EXPECT_EQ(storedSetupDone(), c.setupDoneAfter) << c.name;
        if (c.installedBuild) {
            EXPECT_EQ(Installer::buildNumber(Installer::installedURL()), std::stoll(*c.installedBuild)) << c.name;
        }
    }
}

TEST_F(InstallerTest, LaunchCheckUpdatesAnOlderSaverOnlyOnceSetupIsDone) {
    useApp({.saverBuild = "12"});
    installSaverByHand("9");
    Installer::setSetupDone(false);
    EXPECT_TRUE(Installer::launchCheck());
    EXPECT_EQ(Installer::saverState(), SaverState::older);
    EXPECT_TRUE(log.contains("installer launch: saver older setupDone=false"));

    Installer::setSetupDone(true);
    EXPECT_FALSE(Installer::launchCheck());
    EXPECT_EQ(Installer::saverState(), SaverState::current);
    EXPECT_TRUE(log.contains("installer installed saver build 12"));
}

TEST_F(InstallerTest, AFailedUpdateAtLaunchIsLoggedAndTheLaunchGoesOn) {
    useApp({.saverBuild = "12"});
    testsupport::writeFile(bundledSaver() + "/Contents/Resources/extra.txt", "not sealed");
    installSaverByHand("9");
    Installer::setSetupDone(true);

    EXPECT_FALSE(Installer::launchCheck());
    EXPECT_EQ(installertests::loggedLevel(log, "installer update failed: The screen saver inside Lumora is damaged "
                                               "(its signature does not check out). Download Lumora again."),
              platform::LogLevel::Error);
    EXPECT_EQ(Installer::buildNumber(Installer::installedURL()), 9);
}

TEST_F(InstallerTest, LaunchCheckLeavesAStaleChoiceToTheRepair) {
    useApp({.saverBuild = "12"});
    installSaverByHand("12");
    Installer::setSetupDone(true);
    writeStoreNaming(Installer::saversDir() + "/Norva Savers.saver");  // an older release's name
    const auto before = testsupport::readFile(Installer::wallpaperStore());

    EXPECT_FALSE(Installer::launchCheck());
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(testsupport::readFile(Installer::wallpaperStore()), before);
}

TEST_F(InstallerTest, TheRepairSelectsLumoraAgainOnlyForAStaleChoiceOnceSetupIsDone) {
    const std::string other = scratch.root() + "/Other.saver";
    struct Case {
        const char* what;
        bool setupDone;
        std::string named;  // the saver the store names
        bool started;
        Installer::Selection after;
    };
    const std::vector<Case> table = {
        {"an older release's name", true, "Norva Savers.saver", true, Installer::Selection::ours()},
        {"a saver that is gone", true, "Gone.saver", true, Installer::Selection::ours()},
        {"setup not done", false, "Norva Savers.saver", false, Installer::Selection::stale()},
        {"another maker's saver", true, other, false, Installer::Selection::other("Other")},
    };
    useApp({.saverBuild = "12"});
    installSaverByHand("12");
    installertests::writeSaver(other, "1");
    for (const auto& c : table) {
        SCOPED_TRACE(c.what);
        Installer::setSetupDone(c.setupDone);
        writeStoreNaming(c.named.front() == '/' ? c.named : Installer::saversDir() + "/" + c.named);

        EXPECT_EQ(Installer::repairStaleSelection(), c.started);
        QThreadPool::globalInstance()->waitForDone();
        EXPECT_EQ(Installer::currentSelection(), c.after);
    }
}

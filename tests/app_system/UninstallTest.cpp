#include "tests/app_system/InstallerTestFixture.h"

#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerUninstall.h"
#include "platform/core/FileLock.h"
#include "platform/core/Preferences.h"
#include "platform/system/LoginItem.h"
#include "platform/system/UrlSchemeRegistration.h"

#include <functional>

using installertests::InstallerTest;
using installertests::StandInAgent;
namespace LoginItem = platform::LoginItem;
namespace UrlScheme = platform::UrlSchemeRegistration;

namespace {

const std::vector<std::string> kOwnedKeys = {"setupDone", "openAtLogin", "askToSwitchSaver", "confirmSwitchOnUse"};

void storeOwnedKeysAnd(platform::Defaults store, const std::string& otherKey) {
    for (const auto& key : kOwnedKeys) store.set(key, platform::PlistNode(true));
    store.set(otherKey, platform::PlistNode("kept"));
}

}  // namespace

TEST_F(InstallerTest, UninstallKeepingDataRemovesTheSaverAndTheFourKeys) {
    useApp();
    installSaverByHand("12");
    testsupport::writeFile(Installer::sharedData() + "/settings.json", "{}");
    storeOwnedKeysAnd(Installer::defaults(), "otherKey");
    ASSERT_TRUE(LoginItem::registerApp("/opt/Lumora.app/Contents/MacOS/Lumora"));
    ASSERT_TRUE(UrlScheme::ensureRegistered("/opt/Lumora.app/Contents/MacOS/Lumora"));
    StandInAgent saverHost("legacyScreenSaver");

    EXPECT_EQ(Installer::uninstall(false), (std::vector<std::string>{"login item removed", "removed Lumora.saver"}));

    EXPECT_FALSE(platform::Files::exists(Installer::installedURL()));
    EXPECT_TRUE(platform::Files::exists(Installer::sharedData() + "/settings.json"));
    for (const auto& key : kOwnedKeys) EXPECT_EQ(Installer::defaults().object(key), std::nullopt) << key;
    EXPECT_EQ(Installer::defaults().string("otherKey"), "kept");
    EXPECT_EQ(LoginItem::status(), LoginItem::Status::Enabled);  // test mode: left alone
    EXPECT_TRUE(platform::Files::exists(UrlScheme::entryPath()));
    EXPECT_FALSE(saverHost.ends(200));
    EXPECT_TRUE(log.contains("installer uninstall: login item removed; removed Lumora.saver"));
}

TEST_F(InstallerTest, UninstallInTestModeRemovesTheTestHomesDataButNoAppPreferences) {
    useApp();
    installSaverByHand("12");
    installSaverByHand("3", "Norva Savers.saver");
    testsupport::writeFile(Installer::sharedData() + "/settings.json", "{}");
    platform::Defaults app(installertests::testAppIdentifier());
    app.set("menuBarIcon", platform::PlistNode(true));

    EXPECT_EQ(Installer::uninstall(true),
              (std::vector<std::string>{"login item removed", "removed Lumora.saver", "removed Norva Savers.saver",
                                        "removed " + testHomeFolder + "/Shared/NorvaSavers"}));
    EXPECT_FALSE(platform::Files::exists(Installer::sharedData()));
    EXPECT_EQ(app.boolean("menuBarIcon"), true);
    EXPECT_EQ(Installer::uninstall(true), std::vector<std::string>{"login item removed"});  // nothing left
}

TEST_F(InstallerTest, UninstallOutsideTestModeAlsoRemovesTheLoginItemAndTheAppPreferences) {
    leaveTestMode();
    useApp({.executable = "Lumora"});
    installSaverByHand("12");
    testsupport::writeFile(Installer::sharedData() + "/settings.json", "{}");
    storeOwnedKeysAnd(Installer::defaults(), "otherKey");
    platform::Defaults app(installertests::testAppIdentifier());
    app.set("menuBarIcon", platform::PlistNode(true));
    ASSERT_TRUE(LoginItem::registerApp(appPath + "/Contents/MacOS/Lumora"));
    const std::string otherDefaults = "[Default Applications]\ntext/html=browser.desktop\n";
    testsupport::writeFile(UrlScheme::defaultsListPath(), otherDefaults);
    ASSERT_TRUE(UrlScheme::ensureRegistered(appPath + "/Contents/MacOS/Lumora"));
    StandInAgent saverHost("legacyScreenSaver");
    ASSERT_TRUE(saverHost.registered());

    EXPECT_EQ(Installer::uninstall(true),
              (std::vector<std::string>{"login item removed", "removed Lumora.saver", "removed " + scratch.sharedFolder(),
                                        "app preferences removed"}));
    EXPECT_EQ(LoginItem::status(), LoginItem::Status::NotRegistered);
    EXPECT_FALSE(platform::Files::exists(UrlScheme::entryPath()));
    EXPECT_EQ(testsupport::readFile(UrlScheme::defaultsListPath()), otherDefaults);
    // What still runs until the app ends (a window saving its frame as it closes) writes nothing.
    const std::string domainFile =
        platform::Preferences::domainPath(installertests::testAppIdentifier(), platform::Preferences::Host::Any);
    EXPECT_FALSE(app.set("NSWindow Frame LumoraSettings", platform::PlistNode("0 0 640 480 ")));
    EXPECT_FALSE(platform::Files::exists(domainFile));
    EXPECT_FALSE(platform::Files::exists(platform::FileLock::besideFile(domainFile)));
    for (const auto& key : kOwnedKeys) EXPECT_EQ(Installer::defaults().object(key), std::nullopt) << key;
    EXPECT_TRUE(saverHost.ends(5000));

    // Without a bundle identifier there is no domain to name.
    useApp({.identifier = std::nullopt});
    EXPECT_EQ(Installer::uninstall(true), std::vector<std::string>{"login item removed"});
}

TEST_F(InstallerTest, UninstallRemovesLinksPlantedInOrAsTheSharedDataNeverWhatTheyPointAt) {
    const std::string victim = scratch.root() + "/victim";
    testsupport::writeFile(victim + "/precious", "kept");
    struct Case {
        const char* name;
        std::function<void(const std::string& data)> plant;
    };
    const Case cases[] = {
        {"the shared data is a link", [&](const std::string& data) {
             platform::Files::createFolders(platform::Paths::parent(data));
             ASSERT_EQ(::symlink(victim.c_str(), data.c_str()), 0);
         }},
        {"links inside the shared data", [&](const std::string& data) {
             testsupport::writeFile(data + "/settings.json", "{}");
             platform::Files::createFolders(data + "/Snapshots");
             ASSERT_EQ(::symlink(victim.c_str(), (data + "/Snapshots/folder").c_str()), 0);
             ASSERT_EQ(::symlink((victim + "/precious").c_str(), (data + "/custom-logo.png").c_str()), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = Installer::sharedData();
        c.plant(data);

        EXPECT_EQ(Installer::uninstall(true), (std::vector<std::string>{"login item removed", "removed " + data}));

        EXPECT_FALSE(platform::Files::exists(data));
        EXPECT_EQ(platform::Files::listFolder(victim), std::vector<std::string>{"precious"});
        EXPECT_EQ(testsupport::readFile(victim + "/precious"), "kept");
    }
}

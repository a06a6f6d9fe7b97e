#include "tests/app_system/InstallerTestFixture.h"
#include "tests/app_system/LoggedLevel.h"

#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerLoginItem.h"
#include "platform/system/LoginItem.h"

using installertests::InstallerTest;
namespace LoginItem = platform::LoginItem;

TEST_F(InstallerTest, OpensAtLoginUnlessABooleanSaysOtherwise) {
    const std::vector<std::pair<std::optional<platform::PlistNode>, bool>> table = {
        {std::nullopt, true},
        {platform::PlistNode(true), true},
        {platform::PlistNode(false), false},
        {platform::PlistNode("NO"), true},  // not a Boolean
        {platform::PlistNode(0), true},
    };
    for (const auto& [stored, expected] : table) {
        if (stored) Installer::defaults().set("openAtLogin", *stored);
        else Installer::defaults().remove("openAtLogin");
        EXPECT_EQ(Installer::opensAtLogin(), expected);
    }
}

TEST_F(InstallerTest, TestModeStoresTheWishAndLeavesTheLoginItemAlone) {
    useApp({.executable = "Lumora"});
    ASSERT_TRUE(LoginItem::registerApp("/opt/Lumora.app/Contents/MacOS/Lumora"));
    const std::string entry = testsupport::readFile(LoginItem::entryPath());

    Installer::setOpensAtLogin(false);
    EXPECT_FALSE(Installer::opensAtLogin());
    EXPECT_EQ(testsupport::readFile(LoginItem::entryPath()), entry);

    LoginItem::unregisterApp();
    Installer::setOpensAtLogin(true);
    EXPECT_TRUE(Installer::opensAtLogin());
    EXPECT_EQ(LoginItem::status(), LoginItem::Status::NotRegistered);
}

TEST_F(InstallerTest, OutsideTestModeTheLoginItemFollowsTheWish) {
    leaveTestMode();
    useApp({.executable = "Lumora"});
    Installer::setOpensAtLogin(true);
    EXPECT_EQ(LoginItem::status(), LoginItem::Status::Enabled);
    EXPECT_NE(testsupport::readFile(LoginItem::entryPath()).find(appPath + "/Contents/MacOS/Lumora"), std::string::npos);
    EXPECT_EQ(Installer::defaults().object("openAtLogin"), platform::PlistNode(true));

    Installer::setOpensAtLogin(false);
    EXPECT_EQ(LoginItem::status(), LoginItem::Status::NotRegistered);
    EXPECT_FALSE(Installer::opensAtLogin());
}

TEST_F(InstallerTest, ALoginItemThatCannotBeRegisteredIsLoggedAndTheWishStays) {
    leaveTestMode();
    useApp({.executable = std::nullopt});  // nothing to start at login
    Installer::setOpensAtLogin(true);
    EXPECT_TRUE(Installer::opensAtLogin());
    EXPECT_EQ(LoginItem::status(), LoginItem::Status::NotRegistered);
    EXPECT_EQ(installertests::loggedLevel(
                  log, "installer login item true: this app has no bundle executable to start at login"),
              platform::LogLevel::Error);
}

TEST_F(InstallerTest, RenewingTheLoginItemRegistersTheAppOutsideTestModeAndLogsNothing) {
    useApp({.executable = "Lumora"});
    EXPECT_TRUE(Installer::renewLoginItem());  // test mode: nothing changes
    EXPECT_EQ(LoginItem::status(), LoginItem::Status::NotRegistered);

    leaveTestMode();
    EXPECT_TRUE(Installer::renewLoginItem());
    EXPECT_EQ(LoginItem::status(), LoginItem::Status::Enabled);
    EXPECT_NE(testsupport::readFile(LoginItem::entryPath()).find(appPath + "/Contents/MacOS/Lumora"), std::string::npos);

    useApp({.executable = std::nullopt});
    const platform::Status failed = Installer::renewLoginItem();
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), "this app has no bundle executable to start at login");
    EXPECT_TRUE(log.lines().empty());
}

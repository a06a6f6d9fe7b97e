#include "tests/app_system/InstallerTestFixture.h"

#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerLaunchCheck.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSaverState.h"
#include "app/system/InstallerSelection.h"
#include "platform/system/FileURL.h"
#include "tests/support/WallpaperStoreFixture.h"

#include <unistd.h>

using installertests::InstallerTest;
using Installer::SaverState;

TEST_F(InstallerTest, BuildNumberIsAStrictDecimalWholeNumber) {
    const std::vector<std::pair<std::optional<std::string>, std::int64_t>> table = {
        {"12", 12},
        {"+7", 7},
        {"-3", -3},
        {"007", 7},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", 0},  // beyond 64 bits
        {"", 0},
        {"1.5", 0},
        {" 5", 0},
        {"5 ", 0},
        {"+-1", 0},
        {"--1", 0},
        {"+", 0},
        {"-", 0},
        {"12a", 0},
        {std::nullopt, 0},  // no "CFBundleVersion"
    };
    int index = 0;
    for (const auto& [version, expected] : table) {
        const std::string bundle = scratch.root() + "/b" + std::to_string(index++) + ".saver";
        installertests::writeSaver(bundle, version);
        EXPECT_EQ(Installer::buildNumber(bundle), expected) << version.value_or("<none>");
    }

    const std::string integer = scratch.root() + "/integer.saver";
    testsupport::writeFile(integer + "/Contents/Info.plist",
                           "<plist version=\"1.0\"><dict><key>CFBundleVersion</key><integer>12</integer></dict></plist>");
    EXPECT_EQ(Installer::buildNumber(integer), 0);
    const std::string garbage = scratch.root() + "/garbage.saver";
    testsupport::writeFile(garbage + "/Contents/Info.plist", "not a property list");
    EXPECT_EQ(Installer::buildNumber(garbage), 0);
    EXPECT_EQ(Installer::buildNumber(scratch.root() + "/absent.saver"), 0);
}

TEST_F(InstallerTest, SaverStateComparesBuildNumbersAsNumbers) {
    struct Case {
        bool carried;
        std::optional<std::string> carriedBuild;
        bool installed;
        std::optional<std::string> installedBuild;
        SaverState expected;
    };
    const std::vector<Case> table = {
        {false, std::nullopt, true, "9", SaverState::noBundle},
        {true, "9", false, std::nullopt, SaverState::missing},
        {true, "12", true, "9", SaverState::older},
        {true, "9", true, "9", SaverState::current},
        {true, "9", true, "12", SaverState::newer},  // not a text comparison
        {true, "1", true, std::nullopt, SaverState::older},
        {true, std::nullopt, true, std::nullopt, SaverState::current},
    };
    for (const auto& c : table) {
        platform::Files::removeAll(Installer::saversDir());
        useApp({.carriesSaver = c.carried, .saverBuild = c.carriedBuild});
        if (c.installed) installSaverByHand(c.installedBuild);
        EXPECT_EQ(Installer::saverState(), c.expected)
            << c.carriedBuild.value_or("-") << " against " << c.installedBuild.value_or("-");
    }
}

TEST_F(InstallerTest, ALinkAtTheInstalledPathCountsOnlyWhileItLeadsToABundle) {
    using testsupport::plist::dict;
    useApp({.saverBuild = "12"});
    const std::string target = scratch.root() + "/elsewhere/Lumora.saver";
    ASSERT_TRUE(platform::Files::createFolders(Installer::saversDir()));
    ASSERT_EQ(::symlink(target.c_str(), Installer::installedURL().c_str()), 0);
    testsupport::writeFile(Installer::sharedData() + "/settings.json", "{}");
    const auto choice = testsupport::saverChoice(platform::FileURL::fromPath(Installer::installedURL()));
    testsupport::writeFile(Installer::wallpaperStore(),
                           testsupport::plist::binary(dict({{"Idle", dict({{"Content", dict({{"Choices",
                                                                              platform::PlistArray{choice}}})}})}})));

    // A link to nothing.
    EXPECT_EQ(Installer::saverState(), SaverState::missing);
    EXPECT_EQ(Installer::currentSelection(), Installer::Selection::stale());
    EXPECT_TRUE(Installer::launchCheck());
    EXPECT_FALSE(Installer::defaults().object("setupDone"));  // not taken for an older installation

    installertests::writeSaver(target, "12");
    EXPECT_EQ(Installer::saverState(), SaverState::current);
    EXPECT_EQ(Installer::currentSelection(), Installer::Selection::ours());
}

TEST(InstallerSaverState, RawValuesRoundTrip) {
    const std::vector<std::pair<SaverState, std::string>> table = {
        {SaverState::missing, "missing"}, {SaverState::older, "older"},       {SaverState::current, "current"},
        {SaverState::newer, "newer"},     {SaverState::noBundle, "noBundle"},
    };
    for (const auto& [state, raw] : table) {
        EXPECT_EQ(Installer::rawValue(state), raw);
        EXPECT_EQ(Installer::saverStateFromRawValue(raw), state);
    }
    EXPECT_EQ(Installer::saverStateFromRawValue("Current"), std::nullopt);
    EXPECT_EQ(Installer::saverStateFromRawValue(""), std::nullopt);
}

// Effect discovery over a scratch HOME: folder order, duplicates, what is skipped, names, options
// and the catalog's descriptions and symbols. The fixture bundles are plain folders in
// tests/fixtures/effect_infos, copied into the scratch HOME.
#include "app/foundation/EffectDiscovery.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class EffectDiscoveryTest : public ::testing::Test {
protected:
    std::string saverEffects() const {
        return platform::Paths::join(env.home(), "Library/Screen Savers/Lumora.saver/Contents/Resources/Effects");
    }
    std::string userEffects() const {
        return platform::Paths::join(env.home(), "Library/Application Support/NorvaSavers/Effects");
    }

    // Copies a fixture bundle into an effects folder, under its own name unless one is given.
    void install(const std::string& fixture, const std::string& folder, std::string as = {}) const {
        fs::create_directories(folder);
        const fs::path source = fs::path(testsupport::sourceDir()) / "tests/fixtures/effect_infos" / fixture;
        fs::copy(source, fs::path(folder) / (as.empty() ? fixture : as), fs::copy_options::recursive);
    }

    // A bundle whose Info.plist is written here.
    void writeBundle(const std::string& folder, const std::string& name, const std::string& id,
                     const std::string& displayName) const {
        testsupport::writeFile(platform::Paths::join(folder, name + "/Contents/Info.plist"),
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                               "<key>CFBundleIdentifier</key><string>" + id + "</string>\n"
                               "<key>CFBundleDisplayName</key><string>" + displayName + "</string>\n"
                               "</dict>\n</plist>\n");
    }

    static std::vector<std::string> names(const std::vector<EffectInfo>& infos) {
        std::vector<std::string> result;
        for (const auto& info : infos) result.push_back(info.name);
        return result;
    }
    static std::vector<std::string> ids(const std::vector<EffectInfo>& infos) {
        std::vector<std::string> result;
        for (const auto& info : infos) result.push_back(info.id);
        return result;
    }

    testsupport::ScratchEnvironment env;
};

TEST_F(EffectDiscoveryTest, NothingInstalledGivesNothing) {
    EXPECT_FALSE(installedSaverURL().has_value());
    EXPECT_TRUE(installedEffectInfos().empty());
}

TEST_F(EffectDiscoveryTest, InstalledSaverPrefersLumoraThenTheOlderName) {
    const std::string screenSavers = platform::Paths::join(env.home(), "Library/Screen Savers");
    fs::create_directories(screenSavers + "/Norva Savers.saver");
    EXPECT_EQ(installedSaverURL(), screenSavers + "/Norva Savers.saver");
    testsupport::writeFile(screenSavers + "/Lumora.saver", "");  // anything at the path counts
    EXPECT_EQ(installedSaverURL(), screenSavers + "/Lumora.saver");
}

TEST_F(EffectDiscoveryTest, OlderSaverNameHoldsTheEffectsWhenLumoraIsAbsent) {
    const std::string older = platform::Paths::join(env.home(), "Library/Screen Savers/Norva Savers.saver/Contents/Resources/Effects");
    install("Zebra.effect", older);
    EXPECT_EQ(names(installedEffectInfos()), std::vector<std::string>{"Zebra"});
}

TEST_F(EffectDiscoveryTest, SaverFolderWinsOverUserFolderAndFirstEntryWinsInAFolder) {
    install("DuplicateSecond.effect", saverEffects());
    install("DuplicateFirst.effect", userEffects());
    auto infos = installedEffectInfos();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].name, "Duplicate second");
    EXPECT_EQ(infos[0].url, saverEffects() + "/DuplicateSecond.effect");

    fs::remove_all(saverEffects());
    install("DuplicateSecond.effect", userEffects());
    infos = installedEffectInfos();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].name, "Duplicate first");
}

TEST_F(EffectDiscoveryTest, BrokenBundlesAreSkippedAndTheScanGoesOn) {
    for (const char* fixture : {"Broken.effect", "NotADictionary.effect", "NoIdentifier.effect", "NumericIdentifier.effect",
                                "NotAnEffect.bundle", "WrongCase.EFFECT", "Zebra.effect"})
        install(fixture, userEffects());
    install("Zebra.effect", userEffects(), ".effect");     // no name before the extension
    install("Zebra.effect", userEffects(), "Zebra.effects");
    testsupport::writeFile(userEffects() + "/File.effect", "not a folder");
    fs::create_directories(userEffects() + "/Empty.effect");
    fs::create_directories(userEffects() + "/FolderPlist.effect/Contents/Info.plist");
    fs::create_directories(userEffects() + "/Fifo.effect/Contents");
    ASSERT_EQ(::mkfifo((userEffects() + "/Fifo.effect/Contents/Info.plist").c_str(), 0644), 0);
    fs::create_directory_symlink(userEffects(), userEffects() + "/Loop.effect");
    // An Info.plist beyond the size cap, otherwise valid.
    writeBundle(userEffects(), "Huge.effect", "com.norvaworks.savers.fixture.huge", std::string(5u << 20, 'x'));
    install("Zebra.effect", saverEffects());  // the saver's own folder is scanned as well

    const auto infos = installedEffectInfos();
    EXPECT_EQ(ids(infos), std::vector<std::string>{"com.norvaworks.savers.fixture.zebra"});
}

TEST_F(EffectDiscoveryTest, NamesSortByCodePointAndStably) {
    install("TwinB.effect", saverEffects());
    for (const char* fixture : {"apple.effect", "Zebra.effect", "Unnamed.effect", "Marbles.effect", "TwinA.effect"})
        install(fixture, userEffects());
    writeBundle(userEffects(), "E.effect", "com.norvaworks.savers.fixture.eclair", "\xC3\x89" "clair");       // É
    writeBundle(userEffects(), "Wide.effect", "com.norvaworks.savers.fixture.wide", "\xEF\xBC\xA1");          // U+FF21
    writeBundle(userEffects(), "Smile.effect", "com.norvaworks.savers.fixture.smile", "\xF0\x9F\x98\x80");    // U+1F600

    const auto infos = installedEffectInfos();
    // Upper case before lower case; equal names keep discovery order (the saver's folder first);
    // a name outside the Basic Multilingual Plane after one inside it.
    EXPECT_EQ(names(infos), (std::vector<std::string>{"Orbs", "Twin", "Twin", "Unnamed", "Zebra", "apple",
                                                      "\xC3\x89" "clair", "\xEF\xBC\xA1", "\xF0\x9F\x98\x80"}));
    EXPECT_EQ(infos[1].id, "com.norvaworks.savers.fixture.twin.b");
    EXPECT_EQ(infos[2].id, "com.norvaworks.savers.fixture.twin.a");
}

// U+202E would show "Rol\u202Elive" as "Rolevil" in the sidebar and the menu.
TEST_F(EffectDiscoveryTest, NamesLoseTheirBidirectionalControls) {
    writeBundle(userEffects(), "Spoof.effect", "com.norvaworks.savers.fixture.spoof", "Rol\xE2\x80\xAElive\xE2\x80\xAC");
    EXPECT_EQ(names(installedEffectInfos()), std::vector<std::string>{"Rollive"});
}

TEST_F(EffectDiscoveryTest, EqualNamesInOneFolderKeepListingOrder) {
    install("TwinB.effect", userEffects(), "A.effect");
    install("TwinA.effect", userEffects(), "B.effect");
    EXPECT_EQ(ids(installedEffectInfos()),
              (std::vector<std::string>{"com.norvaworks.savers.fixture.twin.b", "com.norvaworks.savers.fixture.twin.a"}));
}

TEST_F(EffectDiscoveryTest, DeclaredOptionsArrive) {
    install("Options.effect", userEffects());
    const auto infos = installedEffectInfos();
    ASSERT_EQ(infos.size(), 1u);
    const EffectInfo& info = infos[0];
    EXPECT_EQ(info.description, "Every kind of option.");
    EXPECT_EQ(info.icon, "sparkles");
    EXPECT_EQ(info.url, userEffects() + "/Options.effect");

    std::vector<std::string> keys;
    for (const auto& option : info.options) keys.push_back(option.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"fixtureMessage", "fixtureSpeed", "marblesStyle", "fixtureFont",
                                              "marblesSports", "marblesCount", "fixtureOther", "fixtureFontsOnly"}));
    using Kind = EffectOption::Kind;
    using C = EffectOption::Choice;
    EXPECT_EQ(info.options[0].kind, Kind::text("Back soon", 3));
    EXPECT_EQ(info.options[0].meta.title, "Message");
    EXPECT_EQ(info.options[1].kind, Kind::slider(10, 100, 50));  // "inf" and "nan" take the defaults
    EXPECT_EQ(info.options[2].kind, Kind::segmented({C{"glass", "Glass", "circle"}, C{"chrome", "Chrome", std::nullopt},
                                                     C{"billiard", "billiard", std::nullopt}},
                                                    "glass"));
    EXPECT_EQ(info.options[2].meta, Catalog::options().at("marblesStyle"));
    EXPECT_EQ(info.options[3].kind, Kind::font("Serif", "fixtureMessage"));
    EXPECT_EQ(info.options[4].meta.visibleWhen, std::optional<std::string>("marblesStyle=sports"));
    EXPECT_EQ(info.options[5].meta.visibleWhen, std::optional<std::string>("marblesStyle=glass"));
    EXPECT_EQ(info.options[6].kind, Kind::toggle());
    EXPECT_EQ(info.options[7].kind, Kind::toggle());
}

TEST_F(EffectDiscoveryTest, MalformedOptionListsLeaveTheEffectWithoutOptions) {
    for (const char* fixture : {"NumberInOptions.effect", "BooleanInOptions.effect", "StringInOptions.effect", "OptionsNotArray.effect"})
        install(fixture, userEffects());
    const auto infos = installedEffectInfos();
    ASSERT_EQ(infos.size(), 4u);
    for (const auto& info : infos) EXPECT_TRUE(info.options.empty()) << info.id;
}

TEST_F(EffectDiscoveryTest, DescriptionAndSymbolFallBackToTheCatalog) {
    install("Laser.effect", userEffects());
    install("Unnamed.effect", userEffects());
    const auto infos = installedEffectInfos();
    ASSERT_EQ(names(infos), (std::vector<std::string>{"Laser", "Unnamed"}));
    EXPECT_EQ(infos[0].description, Catalog::descriptions().at("com.norvaworks.savers.effect.laser"));
    EXPECT_EQ(infos[0].icon, "rays");
    EXPECT_EQ(infos[1].description, "");
    EXPECT_EQ(infos[1].icon, "sparkles");
}

TEST_F(EffectDiscoveryTest, ScanIsAnewEachCall) {
    install("Zebra.effect", userEffects());
    EXPECT_EQ(installedEffectInfos().size(), 1u);
    install("apple.effect", userEffects());
    EXPECT_EQ(installedEffectInfos().size(), 2u);
    fs::remove_all(userEffects());
    EXPECT_TRUE(installedEffectInfos().empty());
}

}  // namespace

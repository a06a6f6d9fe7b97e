// Effect discovery: folder order, the first identifier wins, names after the override table, and
// code-point name order. The bundles here are folders with an Info.plist and no code.
#include "saver/host/EffectDiscovery.h"
#include "saver/host/NorvaSaverView.h"

#include "platform/core/Env.h"
#include "platform/core/Paths.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using EffectDiscovery::Effect;

std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries +
           "</dict>\n</plist>\n";
}

std::string entry(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>\n";
}

// Writes "<folder>/<name>/Contents/Info.plist" and gives the bundle's path.
std::string makeBundle(const std::string& folder, const std::string& name, const std::string& id,
                       const std::string& displayName = "") {
    const std::string path = folder + "/" + name;
    std::string entries = id.empty() ? "" : entry("CFBundleIdentifier", id);
    if (!displayName.empty()) entries += entry("CFBundleDisplayName", displayName);
    testsupport::writeFile(path + "/Contents/Info.plist", plist(entries));
    return path;
}

// UTF-16 little-endian bytes with a byte-order mark, as strings files are often stored.
std::string utf16le(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    return bytes;
}

std::vector<std::string> names(const std::vector<Effect>& effects) {
    std::vector<std::string> result;
    for (const Effect& effect : effects) result.push_back(effect.name);
    return result;
}

class EffectDiscoveryTest : public ::testing::Test {
protected:
    testsupport::ScratchEnvironment scratch;
    const std::string own = scratch.root() + "/Lumora.saver/Contents/Resources/Effects";
    const std::string user = platform::Paths::inHome("Library/Application Support/NorvaSavers/Effects");
};

TEST_F(EffectDiscoveryTest, TheSaversOwnFolderComesFirstAndTheFirstBundleWithAnIdentifierWins) {
    const std::string alpha = makeBundle(own, "Alpha.effect", "com.example.alpha", "Alpha");
    makeBundle(own, "Twin1.effect", "com.example.twin", "Twin One");
    makeBundle(own, "Twin2.effect", "com.example.twin", "Twin Two");
    makeBundle(user, "Alpha.effect", "com.example.alpha", "Alpha From The User");
    const std::string gamma = makeBundle(user, "Gamma.effect", "com.example.gamma", "Gamma");

    const std::vector<Effect> effects = EffectDiscovery::scan({own, user});
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[0], (Effect{"com.example.alpha", "Alpha", alpha}));
    EXPECT_EQ(effects[1], (Effect{"com.example.gamma", "Gamma", gamma}));
    EXPECT_EQ(effects[2].name, "Twin One");  // listed before Twin2.effect in the same folder
}

TEST_F(EffectDiscoveryTest, EntriesThatAreNoEffectBundlesAreSkippedAndMissingFoldersAreEmpty) {
    makeBundle(user, "Kept.effect", "com.example.kept");
    makeBundle(user, "Other.bundle", "com.example.bundle");
    makeBundle(user, "Upper.EFFECT", "com.example.upper");
    makeBundle(user, "Effect", "com.example.bare");
    makeBundle(user, "NoIdentifier.effect", "");
    testsupport::writeFile(user + "/Garbage.effect/Contents/Info.plist", "not a property list");
    testsupport::writeFile(user + "/Numeric.effect/Contents/Info.plist",
                           plist("<key>CFBundleIdentifier</key><integer>7</integer>\n"));
    testsupport::writeFile(user + "/File.effect", "a file, not a folder");

    EXPECT_EQ(names(EffectDiscovery::scan({scratch.root() + "/missing", user})), std::vector<std::string>{"Kept"});
    EXPECT_TRUE(EffectDiscovery::scan({scratch.root() + "/missing"}).empty());
}

TEST_F(EffectDiscoveryTest, NamesComeFromTheBundleTheFileNameOrTheOverrideTable) {
    makeBundle(user, "Marbles.effect", "com.norvaworks.savers.effect.marbles", "Glass Marbles");
    makeBundle(user, "Rain.effect", "com.example.rain");
    testsupport::writeFile(user + "/Counted.effect/Contents/Info.plist",
                           plist(entry("CFBundleIdentifier", "com.example.counted") +
                                 "<key>CFBundleDisplayName</key><integer>3</integer>\n"));

    EXPECT_EQ(names(EffectDiscovery::scan({user})), (std::vector<std::string>{"Counted", "Orbs", "Rain"}));
}

// An override (U+202E) or an isolate (U+2067) would show the letters after it in reverse.
TEST_F(EffectDiscoveryTest, NamesFromInfoPlistOrTheFolderLoseTheirBidirectionalControls) {
    makeBundle(user, "Spoof.effect", "com.example.spoof", "Rol\xE2\x80\xAElive\xE2\x80\xAC");
    makeBundle(user, "Iso\xE2\x81\xA7late.effect", "com.example.isolate");

    EXPECT_EQ(names(EffectDiscovery::scan({user})), (std::vector<std::string>{"Isolate", "Rollive"}));
}

TEST_F(EffectDiscoveryTest, NamesSortByCodePointsAndEqualNamesKeepTheirScanOrder) {
    makeBundle(own, "A.effect", "com.example.a", "laser");
    makeBundle(own, "B.effect", "com.example.b", "Same");
    makeBundle(own, "C.effect", "com.example.c", "\xC3\x84rger");  // Ä, after every ASCII letter
    makeBundle(user, "A.effect", "com.example.d", "Same");
    makeBundle(user, "B.effect", "com.norvaworks.savers.effect.marbles");
    makeBundle(user, "C.effect", "com.example.f", "Laser");

    const std::vector<Effect> effects = EffectDiscovery::scan({own, user});
    EXPECT_EQ(names(effects), (std::vector<std::string>{"Laser", "Orbs", "Same", "Same", "laser", "\xC3\x84rger"}));
    EXPECT_EQ(effects[2].id, "com.example.b");
    EXPECT_EQ(effects[3].id, "com.example.d");
}

TEST_F(EffectDiscoveryTest, OutsideABundleOnlyTheUsersFolderIsSearched) {
    EXPECT_EQ(EffectDiscovery::effectFolders(), std::vector<std::string>{user});
    makeBundle(user, "Rain.effect", "com.example.rain");
    EXPECT_EQ(names(NorvaSaverView::installedEffects()), std::vector<std::string>{"Rain"});
}

}  // namespace

TEST_F(EffectDiscoveryTest, ALocalisedDisplayNameForTheUsersLanguageWinsOverInfoPlist) {
    const std::string waves = makeBundle(user, "Waves.effect", "com.example.waves", "Waves");
    testsupport::writeFile(waves + "/Contents/Resources/de.lproj/InfoPlist.strings",
                           utf16le(u"/* Deutsch */\n\"CFBundleDisplayName\" = \"Wellen\";\n"));
    testsupport::writeFile(waves + "/Contents/Resources/en.lproj/InfoPlist.strings", "CFBundleDisplayName = \"Waves (en)\";");
    testsupport::writeFile(waves + "/Contents/Resources/fr.lproj/InfoPlist.strings", "CFBundleDisplayName = \"Vagues");
    const std::string marbles = makeBundle(user, "Marbles.effect", "com.norvaworks.savers.effect.marbles", "Marbles");
    testsupport::writeFile(marbles + "/Contents/Resources/de.lproj/InfoPlist.strings", "CFBundleDisplayName = Murmeln;");
    const std::string rain = makeBundle(user, "Rain.effect", "com.example.rain");
    testsupport::writeFile(rain + "/Contents/Resources/de.lproj/InfoPlist.strings", "CFBundleDisplayName = Regen;");

    struct Case { const char* lang; std::vector<std::string> names; };
    const Case cases[] = {
        {"de_DE.UTF-8", {"Orbs", "Regen", "Wellen"}},  // the override table still wins
        {"en_US.UTF-8", {"Orbs", "Rain", "Waves (en)"}},
        {"fr_FR.UTF-8", {"Orbs", "Rain", "Waves"}},    // a malformed strings file leaves Info.plist's name
        {"C", {"Orbs", "Rain", "Waves"}},
    };
    for (const auto& c : cases) {
        platform::Env::ScopedOverride language("LANGUAGE", std::nullopt), all("LC_ALL", std::nullopt),
            messages("LC_MESSAGES", std::nullopt), lang("LANG", std::string(c.lang));
        EXPECT_EQ(names(EffectDiscovery::scan({user})), c.names) << c.lang;
    }
}

#include "app/system/WallpaperStoreChoice.h"

#include "platform/core/Files.h"
#include "platform/core/Plist.h"
#include "platform/wallpaper/WallpaperStore.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/WallpaperStoreFixture.h"
#include "tests/app_system/SelectionPrinting.h"

#include <gtest/gtest.h>

using Installer::Selection;
using platform::PlistArray;
using platform::PlistData;
using platform::PlistDict;
using platform::PlistNode;
using testsupport::plist::binary;
using testsupport::plist::dict;
using testsupport::saverChoice;
using platform::WallpaperStore::KeyPath;

namespace {

PlistNode slotWithChoices(PlistArray choices) {
    return dict({{"Content", dict({{"Choices", PlistNode(std::move(choices))}})}});
}

}  // namespace

TEST(WallpaperStore, FindsIdleSlotsAtTheTopAndPerDisplayButNotUnderDesktopOrIdle) {
    const PlistNode slot = slotWithChoices({});
    const PlistNode store = dict({
        {"Displays", dict({{"Main", dict({{"Desktop", slot}, {"Idle", slot}})},
                           {"Side", dict({{"Idle", dict({{"Content", "not a dictionary"}})}, {"Type", "individual"}})},
                           {"Third", dict({{"Nested", dict({{"Idle", slot}})}})}})},
        {"Idle", dict({{"Content", dict({})}, {"Inner", dict({{"Idle", slot}})}})},
        {"Desktop", dict({{"Idle", slot}})},
        {"Spaces", PlistArray{dict({{"Idle", slot}})}},
    });

    EXPECT_EQ(platform::WallpaperStore::idlePaths(store),
              (std::vector<KeyPath>{{"Idle"}, {"Displays", "Main", "Idle"}, {"Displays", "Third", "Nested", "Idle"}}));
    EXPECT_EQ(platform::WallpaperStore::idlePaths(store, {"Root"}).front(), (KeyPath{"Root", "Idle"}));
    EXPECT_TRUE(platform::WallpaperStore::idlePaths(PlistNode("text")).empty());
}

TEST(WallpaperStore, ValueAndSettingFollowKeyPaths) {
    const PlistNode store = dict({{"A", dict({{"B", 1}, {"C", "x"}})}, {"Z", true}});

    EXPECT_EQ(*platform::WallpaperStore::value(store, {"A", "B"}), PlistNode(1));
    EXPECT_EQ(platform::WallpaperStore::value(store, {"A", "B", "C"}), nullptr);  // 1 is not a dictionary
    EXPECT_EQ(platform::WallpaperStore::value(store, {"Missing"}), nullptr);
    EXPECT_EQ(*platform::WallpaperStore::value(store, {}), store);

    // Replacing keeps the order and the neighbours; missing dictionaries are made on the way.
    const PlistNode replaced = platform::WallpaperStore::setting(store, {"A", "B"}, "new");
    ASSERT_EQ(binary(replaced), binary(dict({{"A", dict({{"B", "new"}, {"C", "x"}})}, {"Z", true}})));
    const PlistNode grown = platform::WallpaperStore::setting(store, {"N", "M", "Idle"}, 7);
    EXPECT_EQ(*platform::WallpaperStore::value(grown, {"N", "M", "Idle"}), PlistNode(7));

    // An empty path or a root that is not a dictionary gives the value itself.
    EXPECT_EQ(platform::WallpaperStore::setting(store, {}, "v"), PlistNode("v"));
    EXPECT_EQ(platform::WallpaperStore::setting(PlistNode(3), {"A"}, "v"), PlistNode("v"));
}

TEST(WallpaperStore, TheCurrentChoiceIsTheFirstOfAnArrayOfDictionaries) {
    const PlistNode first = dict({{"Provider", "default"}});
    const PlistNode slot = slotWithChoices({first, dict({{"Provider", "second"}})});
    ASSERT_NE(platform::WallpaperStore::choice(&slot), nullptr);
    EXPECT_EQ(PlistNode(*platform::WallpaperStore::choice(&slot)), first);

    const PlistNode empty = slotWithChoices({});
    const PlistNode mixed = slotWithChoices({first, "garbage"});
    const PlistNode noContent = dict({{"Choices", PlistArray{first}}});
    const PlistNode choicesNotArray = dict({{"Content", dict({{"Choices", first}})}});
    for (const PlistNode* slotCase : {&empty, &mixed, &noContent, &choicesNotArray})
        EXPECT_EQ(platform::WallpaperStore::choice(slotCase), nullptr);
    EXPECT_EQ(platform::WallpaperStore::choice(nullptr), nullptr);
}

TEST(WallpaperStore, ReadsOnlyPropertyListsWhoseTopLevelIsADictionary) {
    testsupport::ScratchEnvironment scratch;
    const std::string path = scratch.root() + "/Index.plist";
    const std::string whole = binary(dict({{"Idle", slotWithChoices({saverChoice("file:///x.saver")})}}));

    testsupport::writeFile(path, whole);
    EXPECT_TRUE(platform::WallpaperStore::readStore(path).has_value());

    for (std::size_t cut : {whole.size() - 1, whole.size() / 2, std::size_t(8)}) {
        testsupport::writeFile(path, whole.substr(0, cut));
        EXPECT_FALSE(platform::WallpaperStore::readStore(path).has_value()) << "truncated to " << cut;
    }
    testsupport::writeFile(path, binary(PlistNode(PlistArray{dict({})})));
    EXPECT_FALSE(platform::WallpaperStore::readStore(path).has_value());
    testsupport::writeFile(path, "<?xml version=\"1.0\"?><plist version=\"1.0\"><string>Idle</string></plist>");
    EXPECT_FALSE(platform::WallpaperStore::readStore(path).has_value());
    testsupport::writeFile(path, "not a property list");
    EXPECT_FALSE(platform::WallpaperStore::readStore(path).has_value());
    EXPECT_FALSE(platform::WallpaperStore::readStore(scratch.root() + "/missing.plist").has_value());
    EXPECT_FALSE(platform::WallpaperStore::readStore(scratch.root()).has_value());  // a folder
}

// ---- Classification ----

namespace {

struct ChoiceCase {
    const char* what;
    PlistNode choice;
    Selection expected;
};

}  // namespace

TEST(WallpaperStoreChoice, ClassifiesEveryKindOfChoice) {
    testsupport::ScratchEnvironment scratch;
    const std::string savers = scratch.home() + "/Library/Screen Savers";
    const std::string installed = savers + "/Lumora.saver";
    platform::Files::createFolders(installed);
    platform::Files::createFolders(savers + "/Aurora Flow.saver");
    platform::Files::createFolders(savers + "/Glow.appex");
    platform::Files::createFolders(scratch.systemRoot() + "/Library/Screen Savers/Lumora.saver");
    const std::string encodedSavers = "file://" + scratch.home() + "/Library/Screen%20Savers";
    const PlistData garbage{"\x01\x02 not a plist"};

    const std::vector<ChoiceCase> cases = {
        {"no choice", PlistNode(), Selection::appleDefault()},
        {"no provider", dict({{"Files", PlistArray{}}}), Selection::appleDefault()},
        {"provider not a text", dict({{"Provider", 3}}), Selection::appleDefault()},
        {"system default", dict({{"Provider", "default"}, {"Configuration", garbage}}), Selection::appleDefault()},
        {"installed saver", saverChoice(encodedSavers + "/Lumora.saver/"), Selection::ours()},
        {"installed saver, with a host",
         saverChoice("file://localhost" + scratch.home() + "/Library/Screen%20Savers/Lumora.saver"), Selection::ours()},
        {"our name at another path",
         saverChoice("file://" + scratch.systemRoot() + "/Library/Screen%20Savers/Lumora.saver"), Selection::stale()},
        {"older product name", saverChoice(encodedSavers + "/Norva%20Savers.saver"), Selection::stale()},
        {"older name, any case", saverChoice("file:///Library/Screen%20Savers/NORVASAVERS%20X.saver"),
         Selection::stale()},
        {"another saver that exists", saverChoice(encodedSavers + "/Aurora%20Flow.saver/"),
         Selection::other("Aurora Flow")},
        {"an extension that exists", saverChoice(encodedSavers + "/Glow.appex"), Selection::other("Glow")},
        {"a saver that is gone", saverChoice(encodedSavers + "/Gone.saver"), Selection::stale()},
        {"a relative reference", saverChoice("Gone.saver"), Selection::stale()},
        {"not a URL (a space)", saverChoice("My Saver.saver"), Selection::other("My Saver")},
        {"not a URL (a bad escape)", saverChoice("file:///x/Bad%2.saver"), Selection::other("file:///x/Bad%2")},
        {"garbage configuration",
         dict({{"Provider", "com.apple.wallpaper.choice.aerials"}, {"Configuration", garbage}}),
         Selection::other("Aerials")},
        {"configuration not a dictionary",
         dict({{"Provider", "com.example.Drift"}, {"Configuration", PlistData{binary(PlistNode(PlistArray{}))}}}),
         Selection::other("Drift")},
        {"module not a dictionary",
         dict({{"Provider", "com.example.drift"},
               {"Configuration", PlistData{binary(dict({{"module", "file:///x.saver"}}))}}}),
         Selection::other("Drift")},
        {"relative not a text",
         dict({{"Provider", "com.example.drift"},
               {"Configuration", PlistData{binary(dict({{"module", dict({{"relative", 5}})}}))}}}),
         Selection::other("Drift")},
        {"configuration is text", dict({{"Provider", "com.example.drift"}, {"Configuration", "file:///x"}}),
         Selection::other("Drift")},
        {"provider words capitalised", dict({{"Provider", "com.example.sLOW mOTION..."}}),
         Selection::other("Slow Motion")},
        {"provider of dots only", dict({{"Provider", ".."}}), Selection::other("..")},
        {"empty provider", dict({{"Provider", ""}}), Selection::other("")},
    };
    for (const auto& c : cases) {
        const PlistDict* choice = c.choice.dict() && !c.choice.dict()->empty() ? c.choice.dict() : nullptr;
        EXPECT_EQ(WallpaperStoreChoice::describe(choice, installed), c.expected) << c.what;
    }
}

TEST(WallpaperStoreChoice, TheScreenSaverChoiceNamesTheBundleAsAnEncodedFileURL) {
    const auto configuration = WallpaperStoreChoice::screenSaverConfiguration("/home/u/Library/Screen Savers/Lumora.saver");
    ASSERT_TRUE(configuration);
    EXPECT_EQ(platform::Plist::parse(*configuration),
              dict({{"module", dict({{"relative", "file:///home/u/Library/Screen%20Savers/Lumora.saver"}})}}));
    EXPECT_EQ(configuration->substr(0, 8), "bplist00");

    const PlistNode choice = WallpaperStoreChoice::screenSaverChoice(*configuration);
    EXPECT_EQ(binary(choice), binary(dict({{"Configuration", PlistData{*configuration}},
                                           {"Files", PlistArray{}},
                                           {"Provider", "com.apple.wallpaper.choice.screen-saver"}})));
}

#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSelection.h"
#include "app/system/InstallerSelectionRuntime.h"
#include "app/system/InstallerTestMode.h"
#include "app/system/WallpaperStoreChoice.h"
#include "tests/app_system/LoggedLevel.h"

#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Plist.h"
#include "platform/system/FileURL.h"
#include "platform/wallpaper/WallpaperStore.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/WallpaperStoreFixture.h"
#include "tests/app_system/SelectionPrinting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using Installer::Selection;
using platform::PlistArray;
using platform::PlistData;
using platform::PlistDate;
using platform::PlistDict;
using platform::PlistNode;
using platform::PlistUid;
using testsupport::plist::binary;
using testsupport::plist::dict;
using testsupport::saverChoice;

namespace {

double secondsSince2001Now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count() - 978307200.0;
}

// The system's default choice, as the system writes it.
const PlistNode kDefaultChoice = dict({{"Provider", "default"}, {"Files", PlistArray{}}});

// A slot with the kinds of values the system keeps beside the choice.
PlistNode slot(const std::optional<PlistNode>& choice) {
    PlistArray choices;
    if (choice) choices.push_back(*choice);
    return dict({{"Content", dict({{"Choices", PlistNode(std::move(choices))},
                                   {"EncodedOptionValues", PlistData{std::string("\0\x01\xff options", 11)}},
                                   {"Shuffle", PlistUid{3}},
                                   {"Extra", PlistArray{-7, 2.5, true, PlistDate{-12.25}, "na\u00efve \u2713"}}})},
                 {"LastSet", PlistDate{700000000.5}},
                 {"LastUse", PlistDate{700000001.25}},
                 {"Type", "individual"}});
}

// The first slot at the top level, every further one on a display of its own; each display also
// has a Desktop slot (never a screen-saver slot) with its picture.
PlistNode storeWithSlots(const std::vector<std::optional<PlistNode>>& choices) {
    PlistDict displays;
    for (std::size_t i = 1; i < choices.size(); ++i) {
        displays.set("display-" + std::to_string(i),
                     dict({{"Desktop", slot(saverChoice("file:///Pictures/desk.heic"))},
                           {"Idle", slot(choices[i])},
                           {"Order", static_cast<std::int64_t>(i)}}));
    }
    return dict({{"AllSpacesAndDisplays", dict({{"Idle", slot(choices.front())}, {"Type", "idle"}})},
                 {"Displays", PlistNode(std::move(displays))},
                 {"Desktop", dict({{"Idle", slot(kDefaultChoice)}})},
                 {"Version", 2.0}});
}

// A scratch home with the store and the saver bundles of the choices below.
class SelectionFixture : public ::testing::Test {
protected:
    std::string savers() const { return Installer::saversDir(); }
    std::string store() const { return Installer::wallpaperStore(); }
    std::string encodedSavers() const { return platform::FileURL::fromPath(savers()); }

    PlistNode ours() const { return saverChoice(encodedSavers() + "/Lumora.saver/"); }
    PlistNode stale() const { return saverChoice("file:///Library/Screen%20Savers/Norva%20Savers.saver"); }
    PlistNode other(const std::string& name) const {
        platform::Files::createFolders(savers() + "/" + name + ".saver");
        return saverChoice(encodedSavers() + "/" + name + ".saver");
    }

    void writeStore(const PlistNode& node) const { testsupport::writeFile(store(), binary(node)); }
    std::string storeBytes() const { return testsupport::readFile(store()); }
    PlistNode readStore() const { return platform::Plist::parse(storeBytes()).value(); }

    void makeInstalledSaver() const { platform::Files::createFolders(Installer::installedURL()); }

    testsupport::ScratchEnvironment scratch;
};

// Test mode: LUMORA_TEST_HOME is a scratch folder; nothing is restarted and nothing waits.
class SelectionTestMode : public SelectionFixture {
protected:
    SelectionTestMode() : testHome_("LUMORA_TEST_HOME", scratch.root() + "/testhome") { Installer::rereadTestHome(); }
    ~SelectionTestMode() override { Installer::rereadTestHome(); }

private:
    platform::Env::ScopedOverride testHome_;
};

}  // namespace

TEST_F(SelectionTestMode, CurrentSelectionAggregatesTheSlots) {
    makeInstalledSaver();
    const PlistNode emptyChoices;  // a slot whose Choices array is empty
    struct Case {
        const char* what;
        std::vector<std::optional<PlistNode>> choices;
        Selection expected;
    };
    const std::vector<Case> cases = {
        {"one slot ours", {ours()}, Selection::ours()},
        {"every slot ours", {ours(), ours(), ours()}, Selection::ours()},
        {"ours, stale and default", {ours(), stale(), kDefaultChoice}, Selection::stale()},
        {"ours and default", {ours(), kDefaultChoice}, Selection::appleDefault()},
        {"other wins over all", {ours(), stale(), kDefaultChoice, other("Aurora")}, Selection::other("Aurora")},
        {"the first other wins", {kDefaultChoice, other("Beta"), other("Aurora")}, Selection::other("Beta")},
        {"an empty Choices array", {std::nullopt}, Selection::appleDefault()},
        {"ours and an empty Choices array", {ours(), std::nullopt}, Selection::appleDefault()},
    };
    for (const auto& c : cases) {
        writeStore(storeWithSlots(c.choices));
        EXPECT_EQ(Installer::currentSelection(), c.expected) << c.what;
    }

    // Ours needs the bundle to exist.
    writeStore(storeWithSlots({ours()}));
    platform::Files::removeAll(Installer::installedURL());
    EXPECT_EQ(Installer::currentSelection(), Selection::stale());
}

TEST_F(SelectionTestMode, UnreadableStoresAndStoresWithoutSlotsAreUnknown) {
    EXPECT_EQ(Installer::currentSelection(), Selection::unknown());  // missing

    const std::string whole = binary(storeWithSlots({kDefaultChoice, kDefaultChoice}));
    testsupport::writeFile(store(), whole.substr(0, whole.size() - 20));
    EXPECT_EQ(Installer::currentSelection(), Selection::unknown());  // truncated

    testsupport::writeFile(store(), binary(PlistNode(PlistArray{storeWithSlots({kDefaultChoice})})));
    EXPECT_EQ(Installer::currentSelection(), Selection::unknown());  // not a dictionary

    writeStore(dict({{"Desktop", dict({{"Idle", slot(kDefaultChoice)}})}, {"Idle", dict({{"Content", 1}})}}));
    EXPECT_EQ(Installer::currentSelection(), Selection::unknown());  // no slot

    EXPECT_EQ(Selection::other("A \"B\"").text(), "other(\"A \"B\"\")");
    EXPECT_EQ(Selection::appleDefault().text(), "appleDefault");
}

TEST_F(SelectionTestMode, TheRewriteChangesOnlyTheChosenSlotsAndKeepsEveryOtherNodeByteExact) {
    makeInstalledSaver();
    const PlistNode original = storeWithSlots({kDefaultChoice, stale(), ours(), other("Aurora"), std::nullopt});
    writeStore(original);

    int restarts = 0;
    std::vector<double> waits;
    Installer::SelectionRuntime::ScopedOverride runtime(
        {.restartWallpaperAgent = [&] { ++restarts; }, .wait = [&](double seconds) { waits.push_back(seconds); }});
    const double before = secondsSince2001Now();
    EXPECT_FALSE(Installer::selectLumora(false));  // the other saver stays
    const double after = secondsSince2001Now();
    EXPECT_EQ(restarts, 0);  // test mode: one write, no agent restart, no waiting
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(Installer::currentSelection(), Selection::other("Aurora"));

    // The rewritten slots: one screen-saver choice naming the installed bundle by its encoded file
    // URL, and the time of the rewrite.
    PlistNode written = readStore();
    const std::string relative = "file://" + scratch.root() + "/testhome/Library/Screen%20Savers/Lumora.saver";
    const std::string configuration = testsupport::saverConfiguration(relative);
    const std::vector<platform::WallpaperStore::KeyPath> rewritten = {
        {"AllSpacesAndDisplays", "Idle"}, {"Displays", "display-1", "Idle"}, {"Displays", "display-4", "Idle"}};
    PlistNode expected = original;
    for (const auto& path : rewritten) {
        PlistNode slotWritten = *platform::WallpaperStore::value(written, path);
        for (const char* key : {"LastSet", "LastUse"}) {
            const double when = slotWritten.dict()->find(key)->get<PlistDate>()->secondsSince2001;
            EXPECT_GE(when, before - 0.001);
            EXPECT_LE(when, after + 0.001);
            slotWritten.dict()->set(key, PlistDate{0});
        }
        written = platform::WallpaperStore::setting(written, path, slotWritten);

        PlistNode slotExpected = *platform::WallpaperStore::value(expected, path);
        PlistNode content = *slotExpected.dict()->find("Content");
        content.dict()->set("Choices", PlistArray{WallpaperStoreChoice::screenSaverChoice(configuration)});
        slotExpected.dict()->set("Content", content);
        slotExpected.dict()->set("LastSet", PlistDate{0});
        slotExpected.dict()->set("LastUse", PlistDate{0});
        expected = platform::WallpaperStore::setting(expected, path, slotExpected);
    }
    // Everything else, with the order of every dictionary, is kept to the byte.
    EXPECT_EQ(binary(written), binary(expected));

    EXPECT_TRUE(Installer::selectLumora(true));
    EXPECT_EQ(Installer::currentSelection(), Selection::ours());
}

TEST_F(SelectionTestMode, AnotherSaverAloneIsLeftUntouchedUnlessReplacing) {
    makeInstalledSaver();
    const std::string xml =
        platform::Plist::write(storeWithSlots({other("Aurora")}), platform::Plist::Format::Xml).value();
    testsupport::writeFile(store(), xml);

    EXPECT_FALSE(Installer::selectLumora(false));
    EXPECT_EQ(storeBytes(), xml);  // not even rewritten in another format

    EXPECT_TRUE(Installer::selectLumora(true));
    EXPECT_EQ(storeBytes().substr(0, 8), "bplist00");
    EXPECT_EQ(Installer::currentSelection(), Selection::ours());

    // Nothing left to rewrite: no write, and the answer is the store's reading.
    const std::string settled = storeBytes();
    EXPECT_TRUE(Installer::selectLumora(false));
    EXPECT_EQ(storeBytes(), settled);
}

TEST_F(SelectionTestMode, AStoreThatCannotBeReadOrHasNoSlotIsNotWritten) {
    platform::LogCapture log;
    EXPECT_FALSE(Installer::selectLumora(true));
    EXPECT_EQ(installertests::loggedLevel(log, "installer select: wallpaper store unreadable"),
              platform::LogLevel::Error);
    EXPECT_FALSE(platform::Files::exists(store()));

    testsupport::writeFile(store(), "bplist00 truncated");
    EXPECT_FALSE(Installer::selectLumora(true));
    EXPECT_EQ(storeBytes(), "bplist00 truncated");

    const PlistNode noSlot = dict({{"Desktop", dict({{"Idle", slot(kDefaultChoice)}})}});
    writeStore(noSlot);
    log.clear();
    EXPECT_FALSE(Installer::selectLumora(true));
    EXPECT_EQ(installertests::loggedLevel(log, "installer select: no screen saver slot in the wallpaper store"),
              platform::LogLevel::Error);
    EXPECT_EQ(storeBytes(), binary(noSlot));
}

TEST_F(SelectionTestMode, AStoreThatCannotBeWrittenBackIsLeftAsItWas) {
    // A text that is not UTF-8 reads, but cannot be written again.
    PlistNode withNote = storeWithSlots({kDefaultChoice});
    withNote.dict()->set("Note", "zzzq");
    std::string bytes = binary(withNote);
    bytes[bytes.find("zzzq") + 3] = '\xff';
    testsupport::writeFile(store(), bytes);
    ASSERT_EQ(Installer::currentSelection(), Selection::appleDefault());

    platform::LogCapture log;
    EXPECT_FALSE(Installer::selectLumora(true));
    EXPECT_EQ(installertests::loggedLevel(
                  log, "installer select: write failed: the wallpaper store could not be serialised"),
              platform::LogLevel::Error);
    EXPECT_EQ(storeBytes(), bytes);
}

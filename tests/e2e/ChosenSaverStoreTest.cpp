// The engine's reading of the wallpaper store when no saver is given: every store it cannot use
// gives one sentence with the store's path and the real cause, and nothing blocks on a FIFO.
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/WallpaperStoreFixture.h"

#include "engine/ChosenSaver.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/wallpaper/WallpaperStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using platform::PlistArray;
using platform::PlistNode;
using testsupport::plist::binary;
using testsupport::plist::dict;

namespace {

std::string storeIn(const std::string& home) {
    return platform::Paths::join(home, platform::WallpaperStore::kLocationInHome);
}

// A store whose only screen-saver slot names `bundle`.
std::string storeNaming(const std::string& bundle) {
    const PlistNode slot = dict({{"Content", dict({{"Choices", PlistArray{testsupport::saverChoice("file://" + bundle)}}})}});
    return binary(dict({{"AllSpacesAndDisplays", dict({{"Idle", slot}})}}));
}

std::string outcome(const platform::Result<engine::SaverChoice>& chosen) {
    if (!chosen) return chosen.error();
    return "runs " + chosen->bundlePath.value_or("the system's default saver");
}

}  // namespace

TEST(ChosenSaverStore, EachStoreThatCannotBeUsedIsReportedWithItsRealCause) {
    testsupport::ScratchEnvironment scratch;
    const std::string store = storeIn(scratch.home());
    const std::string saver = scratch.root() + "/Chosen.saver";
    ASSERT_TRUE(platform::Files::createFolders(saver));
    const std::string unreadable = "the wallpaper store " + store + " is unreadable: ";

    struct Case {
        const char* name;
        std::function<void()> make;  // lays out the store at `store`, its folder already there
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"nothing there", [] {}, "no saver bundle given and no wallpaper store at " + store + " to choose one"},
        {"a symlink to nothing", [&] { ASSERT_EQ(::symlink("gone.plist", store.c_str()), 0); },
         "no saver bundle given and no wallpaper store at " + store + " to choose one"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(store.c_str(), 0644), 0); },
         unreadable + "it is a FIFO, not a regular file"},
        {"a folder", [&] { ASSERT_TRUE(platform::Files::createFolders(store)); },
         unreadable + "it is a folder, not a regular file"},
        {"a symlink loop",
         [&] {
             ASSERT_EQ(::symlink("Index.loop", store.c_str()), 0);
             ASSERT_EQ(::symlink("Index.plist", (platform::Paths::parent(store) + "/Index.loop").c_str()), 0);
         },
         unreadable + "it is a symbolic link that loops"},
        {"one byte over the cap",
         [&] {
             testsupport::writeFile(store, "");
             ASSERT_EQ(::truncate(store.c_str(), off_t(platform::Files::kDefaultReadCap) + 1), 0);
         },
         unreadable + "it is larger than 16 MiB"},
        {"not a property list", [&] { testsupport::writeFile(store, "garbage"); },
         unreadable + "it is not a property list"},
        {"an array at the top", [&] { testsupport::writeFile(store, binary(PlistNode(PlistArray{dict({})}))); },
         unreadable + "its top level is an array, not a dictionary"},
        {"a string at the top", [&] { testsupport::writeFile(store, binary(PlistNode("text"))); },
         unreadable + "its top level is a string, not a dictionary"},
        {"no slot", [&] { testsupport::writeFile(store, binary(dict({{"Version", 1}}))); },
         "the wallpaper store " + store + " has no screen-saver slot"},
        {"a symlink to a good store",
         [&] {
             testsupport::writeFile(scratch.root() + "/real.plist", storeNaming(saver));
             ASSERT_EQ(::symlink((scratch.root() + "/real.plist").c_str(), store.c_str()), 0);
         },
         "runs " + saver},
    };
    for (const Case& c : cases) {
        platform::Files::removeAll(platform::Paths::parent(store));
        ASSERT_TRUE(platform::Files::createFolders(platform::Paths::parent(store)));
        c.make();
        EXPECT_EQ(outcome(engine::chosenSaver()), c.expected) << c.name;
    }
}

TEST(ChosenSaverStore, AStoreWithoutReadPermissionSaysSo) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    testsupport::ScratchEnvironment scratch;
    const std::string store = storeIn(scratch.home());
    testsupport::writeFile(store, binary(dict({{"Version", 1}})));
    ASSERT_EQ(::chmod(store.c_str(), 0), 0);
    EXPECT_EQ(outcome(engine::chosenSaver()),
              "the wallpaper store " + store + " is unreadable: it cannot be opened: Permission denied");
}

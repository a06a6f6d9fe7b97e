#include "platform/core/FolderHandle.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using platform::FolderHandle;
namespace Files = platform::Files;

namespace {

// A scratch tree "<root>/system/Shared/Ours/Inner" ("Shared" the system's, "Ours" and "Inner" the
// caller's two owned levels) beside a victim folder "<root>/victim" holding "precious".
class FolderHandleTest : public ::testing::Test {
protected:
    std::string at(const std::string& relative) const { return platform::Paths::join(scratch.root(), relative); }

    void link(const std::string& target, const std::string& where) {
        Files::createFolders(platform::Paths::parent(where));
        ASSERT_EQ(::symlink(target.c_str(), where.c_str()), 0) << where;
    }

    void expectVictimUntouched() {
        EXPECT_EQ(testsupport::readFile(victimFile), "precious");
        EXPECT_EQ(Files::listFolder(victim), std::vector<std::string>{"precious"});
    }

    mode_t lmode(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
        return info.st_mode;
    }

    void SetUp() override { testsupport::writeFile(victimFile, "precious"); }
    void TearDown() override { platform::setFolderRemovalProbe(nullptr); }

    testsupport::ScratchEnvironment scratch;
    const std::string victim = at("victim");
    const std::string victimFile = at("victim/precious");
    const std::string ours = at("system/Shared/Ours");
    const std::string inner = at("system/Shared/Ours/Inner");
};

TEST_F(FolderHandleTest, OpenRefusesALinkAtAnOwnedLevelAndFollowsOnlyTheSystemsPart) {
    struct Case {
        const char* name;
        std::function<void()> plant;
        FolderHandle::Missing missing;
        const char* errorNames;  // empty: opens
    };
    const Case cases[] = {
        {"absent, created", [] {}, FolderHandle::Missing::Create, ""},
        {"absent, not created", [&] { Files::createFolders(at("system/Shared")); }, FolderHandle::Missing::Fail,
         "cannot open the folder"},
        {"outer owned level is a link", [&] { link(victim, ours); }, FolderHandle::Missing::Create,
         "Ours is a symbolic link, which is not followed"},
        {"inner owned level is a link", [&] { link(victim, inner); }, FolderHandle::Missing::Create,
         "Inner is a symbolic link, which is not followed"},
        {"inner level is a dangling link", [&] { link(at("nowhere"), inner); }, FolderHandle::Missing::Create,
         "Inner is a symbolic link"},
        {"inner level is a file", [&] { testsupport::writeFile(inner, "x"); }, FolderHandle::Missing::Create,
         "Inner is not a folder"},
        {"the system's part is a link", [&] { Files::createFolders(at("elsewhere")); link(at("elsewhere"), at("system/Shared")); },
         FolderHandle::Missing::Create, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files::removeAll(at("system"));
        Files::removeAll(at("elsewhere"));
        c.plant();
        auto folder = FolderHandle::open(inner, 2, c.missing);
        const std::string& error = folder.error();
        if (std::string(c.errorNames).empty()) {
            ASSERT_TRUE(folder) << error;
            EXPECT_EQ(folder->path(), inner);
            EXPECT_TRUE(Files::isFolder(inner));
        } else {
            EXPECT_FALSE(folder);
            EXPECT_NE(error.find(c.errorNames), std::string::npos) << error;
            EXPECT_NE(error.find(scratch.root()), std::string::npos) << error;
        }
        expectVictimUntouched();
        EXPECT_FALSE(Files::exists(at("victim/Inner")));  // nothing was created through a link
    }
}

TEST_F(FolderHandleTest, OpenRefusesPathsShorterThanTheOwnedLevels) {
    auto root = FolderHandle::open("/", 1, FolderHandle::Missing::Fail);
    EXPECT_FALSE(root);
    EXPECT_NE(root.error().find("fewer than 1 levels"), std::string::npos) << root.error();
    EXPECT_TRUE(FolderHandle::open(scratch.root() + "/", 1, FolderHandle::Missing::Fail));
}

TEST_F(FolderHandleTest, WritesStayInTheOpenedFolderWhenItsPathIsSwappedForALink) {
    auto folder = FolderHandle::open(inner, 2, FolderHandle::Missing::Create);
    ASSERT_TRUE(folder);
    ASSERT_EQ(::rename(ours.c_str(), at("moved").c_str()), 0);
    link(victim, ours);

    ASSERT_TRUE(folder->writeAtomically("precious", "written"));
    ASSERT_TRUE(folder->createFile("new", "x", 0600, FolderHandle::Durability::Unsynced));

    expectVictimUntouched();
    EXPECT_EQ(testsupport::readFile(at("moved/Inner/precious")), "written");
    EXPECT_EQ(Files::listFolder(at("moved/Inner")), (std::vector<std::string>{"new", "precious"}));
}

TEST_F(FolderHandleTest, AtomicWriteReplacesALinkItselfWithMode0644AndLeavesNoTemporary) {
    auto folder = FolderHandle::open(inner, 2, FolderHandle::Missing::Create);
    ASSERT_TRUE(folder);
    link(victimFile, inner + "/settings.json");
    const mode_t previous = ::umask(077);
    const platform::Status written = folder->writeAtomically("settings.json", "{}");
    ::umask(previous);

    ASSERT_TRUE(written) << written.error();
    expectVictimUntouched();
    EXPECT_TRUE(S_ISREG(lmode(inner + "/settings.json")));
    EXPECT_EQ(lmode(inner + "/settings.json") & 07777, 0644u);
    EXPECT_EQ(Files::listFolder(inner), std::vector<std::string>{"settings.json"});
}

TEST_F(FolderHandleTest, CreateFileNeverReplacesOrFollowsWhatIsThere) {
    auto folder = FolderHandle::open(inner, 2, FolderHandle::Missing::Create);
    ASSERT_TRUE(folder);
    link(victimFile, inner + "/link");
    testsupport::writeFile(inner + "/file", "old");
    for (const char* name : {"link", "file"}) {
        const platform::Status created = folder->createFile(name, "new", 0644, FolderHandle::Durability::Synced);
        EXPECT_FALSE(created) << name;
        EXPECT_NE(created.error().find(inner + "/" + name), std::string::npos) << created.error();
    }
    expectVictimUntouched();
    EXPECT_EQ(testsupport::readFile(inner + "/file"), "old");
}

TEST_F(FolderHandleTest, ReplaceByExchangeLeavesOnlyTheNewFileAndNeverSwallowsAFolder) {
    auto folder = FolderHandle::open(inner, 2, FolderHandle::Missing::Create);
    ASSERT_TRUE(folder);
    struct Case {
        const char* name;
        std::function<void(const std::string& target)> plant;  // what is at the target before
        bool replaced;
    };
    const Case cases[] = {
        {"nothing there", [](const std::string&) {}, true},
        {"an older file", [](const std::string& target) { testsupport::writeFile(target, "old"); }, true},
        {"a link", [this](const std::string& target) { link(victimFile, target); }, true},
        {"a folder", [](const std::string& target) { Files::createFolders(target + "/inside"); }, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::string target = inner + "/" + each.name;
        each.plant(target);
        testsupport::writeFile(inner + "/.new", "new");

        const platform::Status replaced = folder->replaceByExchange(".new", each.name);

        EXPECT_EQ(bool(replaced), each.replaced);
        if (each.replaced) {
            EXPECT_EQ(testsupport::readFile(target), "new");
            EXPECT_TRUE(S_ISREG(lmode(target)));
            EXPECT_FALSE(Files::exists(inner + "/.new"));
        } else {
            EXPECT_TRUE(Files::isFolder(target + "/inside"));
            EXPECT_EQ(testsupport::readFile(inner + "/.new"), "new");
            ::unlink((inner + "/.new").c_str());
        }
    }
    expectVictimUntouched();
}

TEST_F(FolderHandleTest, EntryNamesMustBeSingleComponents) {
    auto folder = FolderHandle::open(inner, 2, FolderHandle::Missing::Create);
    ASSERT_TRUE(folder);
    link(victim, inner + "/to-victim");
    for (const char* name : {"", ".", "..", "to-victim/precious", "../Inner"}) {
        const platform::Status written = folder->writeAtomically(name, "x");
        EXPECT_FALSE(written) << name;
        EXPECT_NE(written.error().find("not a single entry name"), std::string::npos) << written.error();
        EXPECT_FALSE(folder->removeAll(name)) << name;
        EXPECT_FALSE(folder->remove(name)) << name;
    }
    expectVictimUntouched();
}

TEST_F(FolderHandleTest, MoveAsideTakesTheNextFreeNameAndNeverReplaces) {
    auto folder = FolderHandle::open(inner, 2, FolderHandle::Missing::Create);
    ASSERT_TRUE(folder);
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> kept;
    for (int round = 0; round < 3; ++round) {
        testsupport::writeFile(inner + "/settings.json", "broken " + std::to_string(round));
        auto aside = folder->moveAside("settings.json", "unreadable");
        ASSERT_TRUE(aside);
        kept.push_back(*aside);
    }
    // The three names share one second unless the clock turned meanwhile.
    if (Files::asideCandidate("settings.json", "unreadable", now, 1) == kept[0]) {
        EXPECT_EQ(kept[1], kept[0] + "-2");
        EXPECT_EQ(kept[2], kept[0] + "-3");
    }
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(testsupport::readFile(inner + "/" + kept[round]), "broken " + std::to_string(round));
    auto absent = folder->moveAside("settings.json", "unreadable");
    EXPECT_FALSE(absent);
    EXPECT_NE(absent.error().find(inner + "/settings.json"), std::string::npos) << absent.error();
}

TEST_F(FolderHandleTest, RemoveTakesAFileOrALinkButNotAFolder) {
    auto folder = FolderHandle::open(inner, 2, FolderHandle::Missing::Create);
    ASSERT_TRUE(folder);
    link(victimFile, inner + "/link");
    Files::createFolders(inner + "/folder");
    EXPECT_TRUE(folder->remove("link"));
    EXPECT_TRUE(folder->remove("absent"));
    const platform::Status removed = folder->remove("folder");
    EXPECT_FALSE(removed);
    EXPECT_NE(removed.error().find(inner + "/folder"), std::string::npos) << removed.error();
    expectVictimUntouched();
}

TEST_F(FolderHandleTest, RemoveAllRemovesPlantedLinksThemselves) {
    struct Case {
        const char* name;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"the entry is a link to a folder", [&] { link(victim, inner + "/Snapshots"); }},
        {"the entry is a link to a file", [&] { link(victimFile, inner + "/Snapshots"); }},
        {"a link to a folder inside", [&] { link(victim, inner + "/Snapshots/sub"); }},
        {"a link to a file deep inside", [&] { link(victimFile, inner + "/Snapshots/a/b/1.jpg"); }},
        {"a dangling link inside", [&] { link(at("nowhere"), inner + "/Snapshots/x"); }},
        {"a link to the folder above", [&] { link("..", inner + "/Snapshots/up"); }},
        {"read-only folders around a link",
         [&] {
             link(victim, inner + "/Snapshots/locked/sub");
             ::chmod((inner + "/Snapshots/locked").c_str(), 0500);
             ::chmod((inner + "/Snapshots").c_str(), 0);
         }},
    };
    auto folder = FolderHandle::open(inner, 2, FolderHandle::Missing::Create);
    ASSERT_TRUE(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::writeFile(inner + "/sibling", "kept");
        c.plant();
        const platform::Status removed = folder->removeAll("Snapshots");
        EXPECT_TRUE(removed) << removed.error();
        EXPECT_FALSE(Files::exists(inner + "/Snapshots"));
        EXPECT_EQ(testsupport::readFile(inner + "/sibling"), "kept");
        expectVictimUntouched();
    }
}

TEST_F(FolderHandleTest, RemoveAllNeverFollowsALinkSwappedInForAFolderItFound) {
    // Each case swaps the folder "Snapshots/sub" for something else in the moment between removeAll
    // finding it and opening it, as a racing writer in a shared folder could.
    struct Case {
        const char* name;
        std::function<void(int folder)> swapIn;
    };
    const Case cases[] = {
        {"a link to a folder", [&](int folder) { ::symlinkat(victim.c_str(), folder, "sub"); }},
        {"a link to a file", [&](int folder) { ::symlinkat(victimFile.c_str(), folder, "sub"); }},
        {"a plain file", [&](int folder) { ::close(::openat(folder, "sub", O_CREAT | O_WRONLY, 0644)); }},
    };
    auto folder = FolderHandle::open(inner, 2, FolderHandle::Missing::Create);
    ASSERT_TRUE(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::writeFile(inner + "/Snapshots/sub/1.jpg", "picture");
        std::vector<std::string> seen;
        platform::setFolderRemovalProbe([&](int holder, const std::string& name) {
            seen.push_back(name);
            if (name != "sub") return;
            ASSERT_EQ(::renameat(holder, "sub", AT_FDCWD, at("taken-away").c_str()), 0);
            c.swapIn(holder);
        });

        EXPECT_TRUE(folder->removeAll("Snapshots"));
        platform::setFolderRemovalProbe(nullptr);

        EXPECT_EQ(seen, (std::vector<std::string>{"Snapshots", "sub"}));
        EXPECT_FALSE(Files::exists(inner + "/Snapshots"));
        expectVictimUntouched();
        Files::removeAll(at("taken-away"));
    }
}

TEST_F(FolderHandleTest, FilesRemoveAllGoesThroughTheSameWalk) {
    testsupport::writeFile(inner + "/sub/1.jpg", "picture");
    std::vector<std::string> seen;
    platform::setFolderRemovalProbe([&](int holder, const std::string& name) {
        seen.push_back(name);
        if (name != "sub") return;
        ::unlinkat(holder, "sub/1.jpg", 0);
        ::unlinkat(holder, "sub", AT_REMOVEDIR);
        ::symlinkat(victim.c_str(), holder, "sub");
    });
    EXPECT_TRUE(Files::removeAll(ours));
    EXPECT_EQ(seen, (std::vector<std::string>{"Ours", "Inner", "sub"}));
    EXPECT_FALSE(Files::exists(ours));
    expectVictimUntouched();
}

}  // namespace

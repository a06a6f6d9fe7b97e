// A watched folder replaced by a rename (the folder moved away, another moved into its place): the
// one moved away is watched no longer, and the one now at its path is watched from the next
// setFolders(), whether or not the move was read first. A folder watched for its entries' names
// alone tells only of entries made, renamed or removed and of its own move, and nothing else wakes
// its watcher.
#include "platform/core/FolderWatch.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

std::set<std::string> distinct(const std::vector<std::string>& paths) { return {paths.begin(), paths.end()}; }

TEST(FolderWatch, WatchesTheFolderMovedIntoThePlaceOfOneMovedAway) {
    for (const bool moveReadFirst : {true, false}) {
        SCOPED_TRACE(moveReadFirst ? "the move read before watching again" : "watched again before reading");
        testsupport::ScratchEnvironment scratch;
        const std::filesystem::path folder = std::filesystem::path(scratch.home()) / "watched";
        const std::filesystem::path movedAway = folder.string() + ".old";
        const std::filesystem::path replacement = folder.string() + ".new";
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(replacement);
        platform::FolderWatch watch;
        ASSERT_GE(watch.descriptor(), 0);
        watch.setFolders({folder.string()});

        std::filesystem::rename(folder, movedAway);
        std::filesystem::rename(replacement, folder);
        if (moveReadFirst) {
            EXPECT_EQ(watch.takeChangedPaths(), std::vector<std::string>{folder.string()});
            EXPECT_TRUE(watch.folders().empty());
            std::ofstream(movedAway / "before.plist") << "x";
            EXPECT_FALSE(watch.takeChanges());
        }
        watch.setFolders({folder.string()});
        watch.takeChangedPaths();

        std::ofstream(movedAway / "old.plist") << "x";
        std::ofstream(folder / "new.plist") << "y";
        EXPECT_EQ(distinct(watch.takeChangedPaths()), std::set<std::string>{(folder / "new.plist").string()});
        EXPECT_EQ(watch.folders(), std::vector<std::string>{folder.string()});
    }
}

bool isReadable(int descriptor) {
    pollfd entry{descriptor, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN);
}

TEST(FolderWatch, AFolderWatchedForNamesTellsOnlyOfEntriesMadeRenamedOrRemoved) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> act;  // in the watched folder
        std::set<std::string> changed;             // names in it; "." for the folder itself
    };
    const std::vector<Case> cases = {
        {"a file written", [](const fs::path& folder) { std::ofstream(folder / "file", std::ios::app) << "more"; }, {}},
        {"a file's attributes changed",
         [](const fs::path& folder) { fs::permissions(folder / "file", fs::perms::owner_read); }, {}},
        {"a file made in a folder inside",
         [](const fs::path& folder) { std::ofstream(folder / "inner/made") << "x"; }, {}},
        {"a file made", [](const fs::path& folder) { std::ofstream(folder / "made") << "x"; }, {"made"}},
        {"a folder made", [](const fs::path& folder) { fs::create_directory(folder / "made"); }, {"made"}},
        {"a folder renamed", [](const fs::path& folder) { fs::rename(folder / "inner", folder / "renamed"); },
         {"inner", "renamed"}},
        {"a file removed", [](const fs::path& folder) { fs::remove(folder / "file"); }, {"file"}},
        {"the folder moved away", [](const fs::path& folder) { fs::rename(folder, folder.string() + ".old"); }, {"."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchEnvironment scratch;
        const fs::path folder = fs::path(scratch.home()) / "watched";
        fs::create_directories(folder / "inner");
        std::ofstream(folder / "file") << "x";
        platform::FolderWatch watch;
        ASSERT_GE(watch.descriptor(), 0);
        watch.setFolders({}, {folder.string()});

        c.act(folder);
        EXPECT_EQ(isReadable(watch.descriptor()), !c.changed.empty());
        std::set<std::string> expected;
        for (const std::string& name : c.changed)
            expected.insert(name == "." ? folder.string() : (folder / name).string());
        EXPECT_EQ(distinct(watch.takeChangedPaths()), expected);
    }
}

TEST(FolderWatch, AFolderInBothListsIsWatchedForEverything) {
    testsupport::ScratchEnvironment scratch;
    const std::filesystem::path folder = std::filesystem::path(scratch.home()) / "watched";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "file") << "x";
    platform::FolderWatch watch;
    ASSERT_GE(watch.descriptor(), 0);
    watch.setFolders({folder.string()}, {folder.string()});

    std::ofstream(folder / "file", std::ios::app) << "more";
    EXPECT_EQ(distinct(watch.takeChangedPaths()), std::set<std::string>{(folder / "file").string()});
    EXPECT_EQ(watch.folders(), std::vector<std::string>{folder.string()});
}

}  // namespace

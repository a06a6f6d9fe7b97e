// A watched folder replaced by a rename (the folder moved away, another moved into its place): the
// one moved away is watched no longer, and the one now at its path is watched from the next
// setFolders(), whether or not the move was read first.
#include "platform/core/FolderWatch.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

}  // namespace

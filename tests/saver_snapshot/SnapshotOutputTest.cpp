#include "app/capture/SnapshotOutput.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace SaverSnapshot;

namespace {

class SnapshotOutput : public ::testing::Test {
protected:
    testsupport::ScratchEnvironment scratch;
    const std::string folder = platform::Paths::join(scratch.root(), "out/deeper");
    std::string in(const std::string& name) const { return platform::Paths::join(folder, name); }
};

TEST_F(SnapshotOutput, TheFolderComesFromTheVariableElseTheDesktop) {
    {
        platform::Env::ScopedOverride chosen("NORVA_SNAPSHOT_DIR", "/some where/odd");
        EXPECT_EQ(outputDir(), "/some where/odd");
    }
    platform::Env::ScopedOverride none("NORVA_SNAPSHOT_DIR", std::nullopt);
    EXPECT_EQ(outputDir(), scratch.home() + "/Desktop");
    testsupport::writeFile(scratch.home() + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    EXPECT_EQ(outputDir(), scratch.home() + "/Schreibtisch");
}

TEST_F(SnapshotOutput, NewFilesCreateTheFolderAndTakeTheNextFreeName) {
    const NewFile first = writeNewFile(folder, "Lumora A.png", "one");
    ASSERT_TRUE(first.status) << first.status.error();
    EXPECT_EQ(first.path, in("Lumora A.png"));
    const NewFile second = writeNewFile(folder, "Lumora A.png", "two");
    const NewFile third = writeNewFile(folder, "Lumora A.png", "three");
    EXPECT_EQ(second.path, in("Lumora A 2.png"));
    EXPECT_EQ(third.path, in("Lumora A 3.png"));
    EXPECT_EQ(testsupport::readFile(in("Lumora A.png")), "one");
    EXPECT_EQ(testsupport::readFile(in("Lumora A 3.png")), "three");
    struct stat info {};
    ASSERT_EQ(::stat(third.path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(SnapshotOutput, PlantedLinksAndFoldersAreSkippedNeverWrittenThrough) {
    const std::string target = platform::Paths::join(scratch.root(), "victim");
    testsupport::writeFile(target, "precious");
    ASSERT_TRUE(platform::Files::createFolders(folder));
    ASSERT_EQ(::symlink(target.c_str(), in("S.stl").c_str()), 0);
    ASSERT_EQ(::symlink((scratch.root() + "/absent").c_str(), in("S 2.stl").c_str()), 0);  // dangling
    ASSERT_TRUE(platform::Files::createFolders(in("S 3.stl")));

    const NewFile file = writeNewFile(folder, "S.stl", "model");
    ASSERT_TRUE(file.status) << file.status.error();
    EXPECT_EQ(file.path, in("S 4.stl"));
    EXPECT_EQ(testsupport::readFile(target), "precious");
    EXPECT_FALSE(platform::Files::exists(scratch.root() + "/absent"));
}

TEST_F(SnapshotOutput, AnUnusableFolderFailsWithThePath) {
    const std::string blocker = platform::Paths::join(scratch.root(), "file");
    testsupport::writeFile(blocker, "x");
    const NewFile file = writeNewFile(blocker, "a.png", "bytes");
    EXPECT_FALSE(file.status);
    EXPECT_EQ(file.path, blocker + "/a.png");
}

}  // namespace

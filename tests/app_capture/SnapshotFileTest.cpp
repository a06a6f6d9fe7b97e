#include "app/capture/SnapshotFile.h"
#include "platform/capture/JpegWriter.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/app_capture/FakeSnapshotServices.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using snapshottest::greyPicture;

namespace {

class SnapshotFileWrite : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::Files::createFolders(folder)); }

    mode_t modeOf(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0);
        return info.st_mode;
    }

    testsupport::ScratchEnvironment scratch;
    const std::string folder = platform::Paths::join(scratch.root(), "Snapshots");
    const std::string picture = SnapshotFile::picturePath(folder, 12);
    const std::string temporary = SnapshotFile::temporaryPath(folder, 12);
};

TEST_F(SnapshotFileWrite, NamesByDisplayIdInDecimal) {
    EXPECT_EQ(SnapshotFile::picturePath("/s", 4294967295u), "/s/4294967295.jpg");
    EXPECT_EQ(SnapshotFile::temporaryPath("/s", 7), "/s/.7.jpg.tmp");
}

TEST_F(SnapshotFileWrite, WritesAReadableJpegWithMode0644AndNoTemporaryLeft) {
    const mode_t previous = ::umask(077);
    const auto outcome = SnapshotFile::write(folder, 12, platform::RawFrame::fromOpaque(greyPicture(64, 48)));
    ::umask(previous);

    EXPECT_EQ(outcome, SnapshotFile::Outcome::Written);
    EXPECT_EQ(platform::JpegWriter::decode(testsupport::readFile(picture)).size(), QSize(64, 48));
    EXPECT_TRUE(S_ISREG(modeOf(picture)));
    EXPECT_EQ(modeOf(picture) & 07777, 0644u);
    EXPECT_FALSE(platform::Files::exists(temporary));
}

TEST_F(SnapshotFileWrite, APlantedLinkAtTheTemporaryNameIsReplacedNotFollowed) {
    const std::string victim = platform::Paths::join(scratch.root(), "victim.txt");
    testsupport::writeFile(victim, "precious");
    ASSERT_EQ(::symlink(victim.c_str(), temporary.c_str()), 0);

    EXPECT_EQ(SnapshotFile::write(folder, 12, platform::RawFrame::fromOpaque(greyPicture(16, 16))), SnapshotFile::Outcome::Written);

    EXPECT_EQ(testsupport::readFile(victim), "precious");
    EXPECT_TRUE(S_ISREG(modeOf(picture)));
    EXPECT_FALSE(platform::Files::exists(temporary));
}

TEST_F(SnapshotFileWrite, ALeftoverTemporaryIsOverwrittenAndAPlantedPictureLinkReplaced) {
    const std::string victim = platform::Paths::join(scratch.root(), "victim.txt");
    testsupport::writeFile(victim, "precious");
    testsupport::writeFile(temporary, "half a picture");
    ASSERT_EQ(::symlink(victim.c_str(), picture.c_str()), 0);

    EXPECT_EQ(SnapshotFile::write(folder, 12, platform::RawFrame::fromOpaque(greyPicture(16, 16))), SnapshotFile::Outcome::Written);

    EXPECT_EQ(testsupport::readFile(victim), "precious");
    EXPECT_TRUE(S_ISREG(modeOf(picture)));
    EXPECT_FALSE(platform::Files::exists(temporary));
}

TEST_F(SnapshotFileWrite, NothingIsWrittenWithoutAFolderOrAPicture) {
    EXPECT_EQ(SnapshotFile::write(folder + "/missing", 12, platform::RawFrame::fromOpaque(greyPicture(16, 16))), SnapshotFile::Outcome::NotEncoded);
    EXPECT_EQ(SnapshotFile::write(folder, 12, platform::RawFrame()), SnapshotFile::Outcome::NotEncoded);
    EXPECT_TRUE(platform::Files::listFolder(folder).empty());
}

}  // namespace

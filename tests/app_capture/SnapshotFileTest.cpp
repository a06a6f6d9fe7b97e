#include "app/capture/SnapshotFile.h"
#include "platform/capture/JpegWriter.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/app_capture/FakeSnapshotServices.h"
#include "tests/app_capture/SnapshotRunFixture.h"
#include "tests/support/ScratchEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using snapshottest::greyPicture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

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
    const auto written = SnapshotFile::write(folder, 12, platform::RawFrame::fromOpaque(greyPicture(64, 48)));
    ::umask(previous);

    EXPECT_EQ(written.outcome, SnapshotFile::Outcome::Written) << written.status.error();
    EXPECT_TRUE(written.status);
    EXPECT_EQ(platform::JpegWriter::decode(testsupport::readFile(picture)).size(), QSize(64, 48));
    EXPECT_TRUE(S_ISREG(modeOf(picture)));
    EXPECT_EQ(modeOf(picture) & 07777, 0644u);
    EXPECT_FALSE(platform::Files::exists(temporary));
}

TEST_F(SnapshotFileWrite, APlantedLinkAtTheTemporaryNameIsReplacedNotFollowed) {
    const std::string victim = platform::Paths::join(scratch.root(), "victim.txt");
    testsupport::writeFile(victim, "precious");
    ASSERT_EQ(::symlink(victim.c_str(), temporary.c_str()), 0);

    EXPECT_EQ(SnapshotFile::write(folder, 12, platform::RawFrame::fromOpaque(greyPicture(16, 16))).outcome, SnapshotFile::Outcome::Written);

    EXPECT_EQ(testsupport::readFile(victim), "precious");
    EXPECT_TRUE(S_ISREG(modeOf(picture)));
    EXPECT_FALSE(platform::Files::exists(temporary));
}

TEST_F(SnapshotFileWrite, ALeftoverTemporaryIsOverwrittenAndAPlantedPictureLinkReplaced) {
    const std::string victim = platform::Paths::join(scratch.root(), "victim.txt");
    testsupport::writeFile(victim, "precious");
    testsupport::writeFile(temporary, "half a picture");
    ASSERT_EQ(::symlink(victim.c_str(), picture.c_str()), 0);

    EXPECT_EQ(SnapshotFile::write(folder, 12, platform::RawFrame::fromOpaque(greyPicture(16, 16))).outcome, SnapshotFile::Outcome::Written);

    EXPECT_EQ(testsupport::readFile(victim), "precious");
    EXPECT_TRUE(S_ISREG(modeOf(picture)));
    EXPECT_FALSE(platform::Files::exists(temporary));
}

TEST_F(SnapshotFileWrite, NothingIsWrittenWithoutAFolderOrAPicture) {
    const auto noFolder = SnapshotFile::write(folder + "/missing", 12, platform::RawFrame::fromOpaque(greyPicture(16, 16)));
    EXPECT_EQ(noFolder.outcome, SnapshotFile::Outcome::NotEncoded);
    EXPECT_NE(noFolder.status.error().find(folder + "/missing"), std::string::npos) << noFolder.status.error();
    const auto noPicture = SnapshotFile::write(folder, 12, platform::RawFrame());
    EXPECT_EQ(noPicture.outcome, SnapshotFile::Outcome::NotEncoded);
    EXPECT_EQ(noPicture.status.error(), "the picture of display 12 cannot be encoded as JPEG");
    EXPECT_TRUE(platform::Files::listFolder(folder).empty());
}

// The snapshot folder "<root>/Shared/Snapshots" when "Snapshots", or the shared folder above it,
// is a link to a victim's folder: nothing there is written, replaced or removed.
TEST(SnapshotFolderLinks, NeitherLevelIsFollowedToWriteOrRemove) {
    testsupport::ScratchEnvironment scratch;
    const std::string shared = platform::Paths::join(scratch.root(), "Shared");
    const std::string folder = platform::Paths::join(shared, "Snapshots");
    const std::string victim = platform::Paths::join(scratch.root(), "victim");
    const std::vector<std::string> victimFiles{".12.jpg.tmp", "12.jpg"};
    struct Case {
        const char* name;
        std::string link, target;   // the planted link and what it points at
        std::string victimFolder;   // where the pictures would land through the link
        bool removalSucceeds;       // a link as "Snapshots" is itself removed
    };
    const Case cases[] = {
        {"Snapshots is a link", folder, victim, victim, true},
        {"the shared folder is a link", shared, scratch.root() + "/victim-shared", scratch.root() + "/victim-shared/Snapshots", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Files::removeAll(shared);
        for (const auto& name : victimFiles) testsupport::writeFile(platform::Paths::join(c.victimFolder, name), "precious");
        platform::Files::createFolders(platform::Paths::parent(c.link));
        ASSERT_EQ(::symlink(c.target.c_str(), c.link.c_str()), 0);
        const std::string linkMessage = c.link + " is a symbolic link, which is not followed";

        const auto written = SnapshotFile::write(folder, 12, platform::RawFrame::fromOpaque(greyPicture(16, 16)));
        EXPECT_EQ(written.outcome, SnapshotFile::Outcome::NotEncoded);
        EXPECT_EQ(written.status.error(), linkMessage);
        const auto opened = SnapshotFile::openFolder(folder, platform::FolderHandle::Missing::Create);
        EXPECT_FALSE(opened);
        EXPECT_EQ(opened.error(), linkMessage);

        const platform::Status removed = SnapshotFile::removeFolder(folder);
        EXPECT_EQ(removed.ok(), c.removalSucceeds) << removed.error();
        EXPECT_EQ(platform::Files::exists(c.link), !c.removalSucceeds);

        EXPECT_EQ(platform::Files::listFolder(c.victimFolder), victimFiles);
        for (const auto& name : victimFiles)
            EXPECT_EQ(testsupport::readFile(platform::Paths::join(c.victimFolder, name)), "precious") << name;
    }
}

class SnapshotRunFolder : public snapshottest::SnapshotRunTest {
protected:
    void SetUp() override { system.displays = {snapshottest::display(4, 64, 40)}; }
};

TEST_F(SnapshotRunFolder, ALinkedFolderIsLoggedOnceAndNoCaptureIsTakenUntilItIsAFolderAgain) {
    const std::string victim = platform::Paths::join(scratch.root(), "victim");
    testsupport::writeFile(platform::Paths::join(victim, "4.jpg"), "precious");
    platform::Files::createFolders(platform::Paths::parent(dir()));
    ASSERT_EQ(::symlink(victim.c_str(), dir().c_str()), 0);

    runOnce();
    EXPECT_THAT(snapshotLines(),
                ElementsAre("error: helper snapshot: " + dir() + " is a symbolic link, which is not followed"));
    EXPECT_THAT(system.journal->entries(), ElementsAre("engine", "idle", "displays"));
    log.clear();
    runOnce();
    EXPECT_THAT(snapshotLines(), IsEmpty());
    EXPECT_EQ(testsupport::readFile(platform::Paths::join(victim, "4.jpg")), "precious");
    EXPECT_FALSE(snapshots().isBusy());

    ASSERT_EQ(::unlink(dir().c_str()), 0);
    runOnce();
    EXPECT_THAT(snapshotLines(), ElementsAre("helper snapshot ok for display 4 64x40"));
    EXPECT_TRUE(platform::Files::isRegularFile(picture(4)));

    // A later failure of the folder is logged again.
    ASSERT_TRUE(platform::Files::removeAll(dir()));
    ASSERT_EQ(::symlink(victim.c_str(), dir().c_str()), 0);
    log.clear();
    runOnce();
    EXPECT_EQ(snapshotLines().size(), 1u);
    EXPECT_EQ(testsupport::readFile(platform::Paths::join(victim, "4.jpg")), "precious");
}

}  // namespace

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace Files = platform::Files;
using Files::ReadError;

class FilesTest : public ::testing::Test {
protected:
    testsupport::ScratchEnvironment scratch;
    std::string at(const std::string& name) const { return scratch.root() + "/" + name; }
};

TEST_F(FilesTest, BoundedReadRefusesWhatIsNotASmallRegularFile) {
    testsupport::writeFile(at("small"), "hello");
    testsupport::writeFile(at("big"), std::string(2048, 'x'));
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    ::symlink(at("small").c_str(), at("link").c_str());

    struct Case { std::string path; std::optional<std::string> content; ReadError error; };
    const Case cases[] = {
        {at("small"), "hello", ReadError::None},
        {at("link"), "hello", ReadError::None},
        {at("missing"), std::nullopt, ReadError::Missing},
        {at("big"), std::nullopt, ReadError::TooLarge},
        {at("fifo"), std::nullopt, ReadError::NotRegular},  // must not block waiting for a writer
        {scratch.root(), std::nullopt, ReadError::NotRegular},
        {"/dev/zero", std::nullopt, ReadError::NotRegular},
    };
    for (const auto& c : cases) {
        ReadError error{};
        EXPECT_EQ(Files::readBounded(c.path, 1024, &error), c.content) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
}

TEST_F(FilesTest, AtomicWriteReplacesWholeWithMode0644AndLeavesNoTemporary) {
    const auto path = at("folder/settings.json");
    ASSERT_TRUE(Files::createFolders(platform::Paths::parent(path)));
    ::umask(077);
    ASSERT_TRUE(Files::writeAtomically(path, "first"));
    ASSERT_TRUE(Files::writeAtomically(path, "second"));
    ::umask(022);
    EXPECT_EQ(testsupport::readFile(path), "second");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_EQ(Files::listFolder(at("folder")), std::vector<std::string>{"settings.json"});
}

TEST_F(FilesTest, AtomicWriteIntoMissingFolderFailsWithReason) {
    const platform::Status written = Files::writeAtomically(at("nowhere/x.json"), "x");
    EXPECT_FALSE(written);
    EXPECT_NE(written.error().find("nowhere"), std::string::npos);
    EXPECT_FALSE(Files::exists(at("nowhere")));
}

TEST_F(FilesTest, ListingIsByteSortedAndRemoveAllNeverFollowsLinks) {
    for (const char* name : {"b", "B", "a", "_", "\xc3\xa9"}) testsupport::writeFile(at("list/") + name, "");
    EXPECT_EQ(Files::listFolder(at("list")), (std::vector<std::string>{"B", "_", "a", "b", "\xc3\xa9"}));
    EXPECT_TRUE(Files::listFolder(at("absent")).empty());

    testsupport::writeFile(at("keep/precious"), "x");
    ::symlink(at("keep").c_str(), at("list/link").c_str());
    EXPECT_TRUE(Files::removeAll(at("list")));
    EXPECT_FALSE(Files::exists(at("list")));
    EXPECT_EQ(testsupport::readFile(at("keep/precious")), "x");
}

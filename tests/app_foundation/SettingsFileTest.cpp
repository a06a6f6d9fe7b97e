#include "app/foundation/NorvaSettingsFile.h"

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

using platform::Dictionary;
using platform::Value;

class SettingsFileTest : public ::testing::Test {
protected:
    std::string settingsPath() const { return env.sharedFolder() + "/settings.json"; }
    std::string fileText() const { return testsupport::readFile(settingsPath()); }
    std::optional<Dictionary> fileObject() const { return platform::Json::parseObject(fileText()); }

    // Names in the shared folder that start with "settings.json.unreadable-".
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> found;
        for (const auto& name : platform::Files::listFolder(env.sharedFolder()))
            if (name.rfind("settings.json.unreadable-", 0) == 0) found.push_back(name);
        return found;
    }

    testsupport::ScratchEnvironment env;
    platform::LogCapture capture;
};

TEST_F(SettingsFileTest, UrlFollowsTheSystemRoot) {
    EXPECT_EQ(NorvaSettingsFile::url(), settingsPath());
}

// What read() gives for each kind of file, and what the next set() makes of it: content that is
// there but cannot be read as an object is moved aside, never overwritten.
struct FileCase {
    const char* name;
    std::optional<std::string> bytes;  // nothing: no file
    Dictionary readsAs;
    bool keptAside;
};

class SettingsFileCases : public SettingsFileTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(SettingsFileCases, ReadIsSilentAndTheNextSetKeepsWhatCannotBeRead) {
    const FileCase& c = GetParam();
    if (c.bytes) testsupport::writeFile(settingsPath(), *c.bytes);

    EXPECT_EQ(NorvaSettingsFile::read(), c.readsAs);
    EXPECT_TRUE(capture.messages().empty());

    ASSERT_TRUE(NorvaSettingsFile::set("effect", "shuffle"));
    Dictionary expected = c.readsAs;
    expected.insert_or_assign("effect", Value("shuffle"));
    EXPECT_EQ(fileObject(), expected);

    auto aside = asideFiles();
    std::vector<std::string> expectedLog;
    if (c.keptAside) {
        ASSERT_EQ(aside.size(), 1u);
        const std::string asidePath = env.sharedFolder() + "/" + aside[0];
        EXPECT_EQ(testsupport::readFile(asidePath), *c.bytes);
        expectedLog.push_back("helper settings file " + settingsPath() + " was unreadable; kept it as " + asidePath);
    } else {
        EXPECT_TRUE(aside.empty());
    }
    expectedLog.push_back("helper set effect=shuffle");
    EXPECT_EQ(capture.messages(), expectedLog);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileCases,
    ::testing::Values(
        FileCase{"Missing", std::nullopt, {}, false},
        FileCase{"Empty", "", {}, false},
        FileCase{"Truncated", "{\n  \"dim\": 40,\n  \"effect\": \"com.norvaworks.sav", {}, true},
        FileCase{"Array", "[{\"dim\": 40}]", {}, true},
        FileCase{"NotUtf8", "{\"tintColor\": \"\xff\xfe\"}", {}, true},
        FileCase{"TooLarge", "{}" + std::string(SharedFolder::kSettingsFileReadCap, ' '), {}, true},
        FileCase{"WrongTypesKeptAsFound",
                 "{\"dim\": \"40\", \"tintEnabled\": 1, \"logoSize\": 5.5, \"logoMode\": null, \"x\": [1]}",
                 {{"dim", Value("40")},
                  {"tintEnabled", Value(1)},
                  {"logoSize", Value(5.5)},
                  {"logoMode", Value(platform::OtherJson{"null"})},
                  {"x", Value(platform::OtherJson{"[1]"})}},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, SetCreatesTheFolderAndAFileWithExactlyThatMember) {
    ASSERT_FALSE(platform::Files::exists(env.sharedFolder()));
    EXPECT_TRUE(NorvaSettingsFile::set("effect", "shuffle"));
    EXPECT_EQ(fileObject(), (Dictionary{{"effect", Value("shuffle")}}));
    EXPECT_EQ(capture.messages(), std::vector<std::string>{"helper set effect=shuffle"});
    struct stat info {};
    ASSERT_EQ(::stat(settingsPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(SettingsFileTest, SetKeepsTheValueKindAndLogsItsText) {
    const std::vector<std::pair<std::string, Value>> cases = {
        {"tintColor", Value("#FF8800")}, {"genericDesktop", Value(true)}, {"tintEnabled", Value(false)},
        {"logoSize", Value(5)},          {"dim", Value(12.5)},            {"tintStrength", Value(25.0)},
        {"mercuryCamRetake", Value(100000.0)},
    };
    for (const auto& [key, value] : cases) ASSERT_TRUE(NorvaSettingsFile::set(key, value));

    EXPECT_EQ(capture.messages(),
              (std::vector<std::string>{"helper set tintColor=#FF8800", "helper set genericDesktop=true",
                                        "helper set tintEnabled=false", "helper set logoSize=5",
                                        "helper set dim=12.5", "helper set tintStrength=25.0",
                                        "helper set mercuryCamRetake=100000.0"}));
    const Dictionary values = NorvaSettingsFile::read();
    for (const auto& [key, value] : cases) EXPECT_EQ(values.at(key), value) << key;
    EXPECT_TRUE(values.at("logoSize").isInteger());
    EXPECT_TRUE(values.at("tintStrength").isDouble());
}

TEST_F(SettingsFileTest, MembersAreWrittenSortedWhateverTheOrderOfSetting) {
    for (const char* key : {"tintStrength", "dim", "logoCorner", "effect"}) NorvaSettingsFile::set(key, "v");
    const std::string text = fileText();
    EXPECT_LT(text.find("\"dim\""), text.find("\"effect\""));
    EXPECT_LT(text.find("\"effect\""), text.find("\"logoCorner\""));
    EXPECT_LT(text.find("\"logoCorner\""), text.find("\"tintStrength\""));
}

TEST_F(SettingsFileTest, RemoveDeletesPresentKeysAndRewritesEvenWhenNoneIsThere) {
    testsupport::writeFile(settingsPath(), "{\"effect\":\"shuffle\",\"dim\":40}");
    ASSERT_TRUE(NorvaSettingsFile::remove({"dim", "tintColor"}));
    EXPECT_EQ(fileObject(), (Dictionary{{"effect", Value("shuffle")}}));

    testsupport::writeFile(settingsPath(), "{\"effect\":\"shuffle\"}");
    ASSERT_TRUE(NorvaSettingsFile::remove({"dim", "tintColor"}));
    EXPECT_EQ(fileText(), *platform::Json::writeObject({{"effect", Value("shuffle")}}));  // rewritten whole
    EXPECT_EQ(capture.messages(), (std::vector<std::string>{"helper reset dim,tintColor", "helper reset dim,tintColor"}));
}

TEST_F(SettingsFileTest, WriteReplacesTheWholeFile) {
    testsupport::writeFile(settingsPath(), "{\"effect\":\"shuffle\",\"dim\":40}");
    ASSERT_TRUE(NorvaSettingsFile::write({{"logoMode", Value("custom")}}));
    EXPECT_EQ(fileObject(), (Dictionary{{"logoMode", Value("custom")}}));
    EXPECT_TRUE(capture.messages().empty());
}

TEST_F(SettingsFileTest, EveryUnreadableFileGetsItsOwnPlaceAside) {
    testsupport::writeFile(settingsPath(), "first [");
    ASSERT_TRUE(NorvaSettingsFile::set("dim", 10));
    testsupport::writeFile(settingsPath(), "second [");
    ASSERT_TRUE(NorvaSettingsFile::remove({"dim"}));

    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents;
    for (const auto& name : aside) contents.push_back(testsupport::readFile(env.sharedFolder() + "/" + name));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first [", "second ["}));
    EXPECT_EQ(fileObject(), Dictionary{});
}

// Values that cannot be stored are refused: the file stays byte for byte as it was.
TEST_F(SettingsFileTest, ValuesThatCannotBeStoredLeaveTheFileAlone) {
    const std::string before = "{\"dim\": 40}";
    testsupport::writeFile(settingsPath(), before);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    EXPECT_FALSE(NorvaSettingsFile::set("dim", nan));
    EXPECT_FALSE(NorvaSettingsFile::set("dim", -inf));
    EXPECT_FALSE(NorvaSettingsFile::set("logoSize", Value(platform::OtherJson{"[1]"})));
    EXPECT_FALSE(NorvaSettingsFile::write({{"dim", Value(inf)}, {"effect", Value("shuffle")}}));

    EXPECT_EQ(fileText(), before);
    const std::string notFinite = "helper cannot write " + settingsPath() + ": the value of dim is not a finite number";
    EXPECT_EQ(capture.messages(),
              (std::vector<std::string>{notFinite, notFinite,
                                        "helper cannot set logoSize: only a text, a Boolean or a number can be stored",
                                        notFinite}));
}

// The file is never written larger than its readers accept, whichever write would make it so: a
// file of exactly the cap is written and reads back; one byte more is refused and the file, at the
// cap, stays as it was (a reload then finds every setting, instead of setting a fresh file aside).
TEST_F(SettingsFileTest, AFileItsReadersWouldRefuseIsNeverWritten) {
    const auto withNotes = [](std::size_t length) { return Dictionary{{"notes", Value(std::string(length, 'a'))}}; };
    const std::size_t framing = platform::Json::writeObject(withNotes(0))->size();
    const std::size_t fillsTheCap = SharedFolder::kSettingsFileReadCap - framing;
    const std::string tooLarge = "helper cannot write " + settingsPath() + ": it would be " +
                                 std::to_string(SharedFolder::kSettingsFileReadCap + 1) + " bytes, more than the " +
                                 std::to_string(SharedFolder::kSettingsFileReadCap) + " its readers accept";
    testsupport::writeFile(settingsPath(), "{\"dim\": 40}");

    EXPECT_FALSE(NorvaSettingsFile::write(withNotes(fillsTheCap + 1)));
    EXPECT_EQ(fileText(), "{\"dim\": 40}");
    EXPECT_EQ(capture.messages(), std::vector<std::string>{tooLarge});

    ASSERT_TRUE(NorvaSettingsFile::write(withNotes(fillsTheCap)));
    const std::string full = fileText();
    ASSERT_EQ(full.size(), SharedFolder::kSettingsFileReadCap);
    EXPECT_EQ(NorvaSettingsFile::read(), withNotes(fillsTheCap));

    capture.clear();
    EXPECT_FALSE(NorvaSettingsFile::set("n", 1));       // one member more
    // Its marker would not fit either, and what it returns is the file as it stays.
    EXPECT_EQ(NorvaSettingsFile::migrateMercuryMergeIfNeeded(), withNotes(fillsTheCap));
    EXPECT_EQ(fileText(), full);
    EXPECT_TRUE(asideFiles().empty());
    const auto messages = capture.messages();
    ASSERT_EQ(messages.size(), 2u);
    for (const auto& message : messages)
        EXPECT_EQ(message.rfind("helper cannot write " + settingsPath() + ": it would be ", 0), 0u) << message;
}

TEST_F(SettingsFileTest, AFolderWhereTheFileBelongsIsReportedNotReplaced) {
    ASSERT_TRUE(platform::Files::createFolders(settingsPath() + "/inside"));

    EXPECT_FALSE(NorvaSettingsFile::set("effect", "shuffle"));
    EXPECT_FALSE(NorvaSettingsFile::remove({"dim"}));

    EXPECT_TRUE(platform::Files::isFolder(settingsPath() + "/inside"));
    const auto messages = capture.messages();
    ASSERT_EQ(messages.size(), 2u);
    for (const auto& message : messages) {
        EXPECT_EQ(message.rfind("helper cannot write " + settingsPath() + ": ", 0), 0u) << message;
        EXPECT_NE(message.find("Is a directory"), std::string::npos) << message;
    }
    EXPECT_EQ(platform::Files::listFolder(env.sharedFolder()), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsFileTest, AFileChangedInPlaceRightAfterOurWriteIsReadAnew) {
    ASSERT_TRUE(NorvaSettingsFile::set("dim", 40));
    // Same inode, same size and, most likely, the same clock tick: only the bytes tell.
    std::string text = fileText();
    text.replace(text.find("40"), 2, "41");
    std::FILE* file = std::fopen(settingsPath().c_str(), "r+");
    ASSERT_TRUE(file);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);

    EXPECT_EQ(NorvaSettingsFile::read(), (Dictionary{{"dim", Value(41)}}));
    ASSERT_TRUE(NorvaSettingsFile::set("tintEnabled", true));
    EXPECT_EQ(fileObject(), (Dictionary{{"dim", Value(41)}, {"tintEnabled", Value(true)}}));
}

TEST_F(SettingsFileTest, ReadGivesWhatTheWrittenFileHolds) {
    const Dictionary written{{"dim", Value(12.5)}, {"whole", Value(25.0)}, {"zero", Value(-0.0)},
                             {"text", Value("tab\t \"quote\" \xc3\xa9")}, {"on", Value(true)},
                             {"list", Value(platform::OtherJson{"[1, {\"a\":2}]"})}};
    ASSERT_TRUE(NorvaSettingsFile::write(written));
    EXPECT_EQ(NorvaSettingsFile::read(), platform::Json::parseObject(fileText()));
    EXPECT_TRUE(NorvaSettingsFile::read().at("whole").isDouble());
}

TEST_F(SettingsFileTest, ALinkAsTheSharedFolderIsNeverWrittenThrough) {
    // "NorvaSavers" planted as a link to a folder of someone else's, holding a settings file and an
    // unreadable one that a write would otherwise move aside.
    const std::string victim = env.root() + "/victim";
    testsupport::writeFile(victim + "/settings.json", "not json");
    ASSERT_TRUE(platform::Files::createFolders(platform::Paths::parent(env.sharedFolder())));
    ASSERT_EQ(::symlink(victim.c_str(), env.sharedFolder().c_str()), 0);

    EXPECT_FALSE(NorvaSettingsFile::set("effect", "shuffle"));
    EXPECT_FALSE(NorvaSettingsFile::write({{"dim", Value(40)}}));

    EXPECT_EQ(platform::Files::listFolder(victim), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(testsupport::readFile(victim + "/settings.json"), "not json");
    const std::string why = "helper cannot write " + settingsPath() + ": " + env.sharedFolder() +
                            " is a symbolic link, which is not followed";
    EXPECT_EQ(capture.messages(), (std::vector<std::string>{why, why}));
}

// A shared folder the app may not write to. Root ignores permissions, so set() runs in a child
// process that gives up root first; the child exits 0 only when set() failed the right way.
class SettingsFileReadOnlyFolderTest : public SettingsFileTest {
protected:
    void SetUp() override {
        ASSERT_EQ(::chmod(env.root().c_str(), 0755), 0);
    }

    void expectSetRefused(const std::string& content, const std::string& reason) {
        testsupport::writeFile(settingsPath(), content);
        ASSERT_EQ(::chmod(env.sharedFolder().c_str(), 0555), 0);
        EXPECT_EXIT(
            {
                if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) fail("cannot drop root");
                capture.clear();
                if (NorvaSettingsFile::set("effect", "shuffle")) fail("set reported success");
                if (fileText() != content) fail("the file changed");
                const auto messages = capture.messages();
                if (messages.size() != 1 || messages[0].rfind("helper cannot write " + settingsPath() + ": ", 0) != 0 ||
                    messages[0].find(reason) == std::string::npos)
                    fail("unexpected log: " + (messages.empty() ? std::string("none") : messages[0]));
                if (platform::Files::listFolder(env.sharedFolder()) != std::vector<std::string>{"settings.json"})
                    fail("something was left in the folder");
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }

    [[noreturn]] static void fail(const std::string& why) {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::_Exit(1);
    }
};

TEST_F(SettingsFileReadOnlyFolderTest, ASettingsFileIsNotReplaced) {
    expectSetRefused("{\"dim\": 40}", "Permission denied");
}

TEST_F(SettingsFileReadOnlyFolderTest, AnUnreadableFileThatCannotBeMovedAsideIsNotReplaced) {
    expectSetRefused("not json", "cannot be moved aside");
}

}  // namespace

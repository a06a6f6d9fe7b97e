#include "shared/NorvaPrefs.h"

#include "platform/core/Defaults.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using platform::Value;

class NorvaPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { NorvaPrefs::resetProbeForTesting(); }

    void writeSettings(const std::string& bytes) { testsupport::writeFile(NorvaPrefs::file(), bytes); }

    std::vector<std::string> getLines() const {
        std::vector<std::string> result;
        for (const auto& line : capture.lines())
            if (line.message.rfind("get ", 0) == 0) result.push_back(line.message);
        return result;
    }

    static platform::Defaults screenSaverDefaults() {
        return platform::Defaults::screenSaver(std::string(NorvaPrefs::module));
    }
    static platform::Defaults suiteDefaults() { return *platform::Defaults::suite(std::string(NorvaPrefs::module)); }

    testsupport::ScratchEnvironment env;
    platform::LogCapture capture;
};

TEST_F(NorvaPrefsTest, FileLivesInTheSharedFolderUnderTheSystemRoot) {
    EXPECT_EQ(NorvaPrefs::file(), env.sharedFolder() + "/settings.json");
}

TEST_F(NorvaPrefsTest, NoFileAndNoDefaultsReadsAsNothing) {
    EXPECT_TRUE(NorvaPrefs::fileValues().empty());
    EXPECT_EQ(NorvaPrefs::string("effect"), std::nullopt);
    EXPECT_FALSE(NorvaPrefs::boolean("genericDesktop"));
    EXPECT_EQ(getLines(), (std::vector<std::string>{"get effect -> nil", "get genericDesktop -> false"}));
}

TEST_F(NorvaPrefsTest, FileThatIsNotAnObjectReadsAsEmpty) {
    const std::string oversized = "{\"effect\": \"shuffle\", \"pad\": \"" + std::string(4u * 1024u * 1024u, 'a') + "\"}";
    for (const std::string& bytes : {std::string("[1, 2, 3]"), std::string("\"effect\""), std::string("{\"effect\": "),
                                     std::string(""), std::string("{\"effect\": \"\xff\"}"), oversized}) {
        writeSettings(bytes);
        EXPECT_TRUE(NorvaPrefs::fileValues().empty()) << bytes.substr(0, 40);
        EXPECT_EQ(NorvaPrefs::string("effect"), std::nullopt) << bytes.substr(0, 40);
    }
}

TEST_F(NorvaPrefsTest, SettingsFileThatIsAFifoReadsAsEmptyWithoutWaiting) {
    ASSERT_TRUE(platform::Files::createFolders(env.sharedFolder()));
    ASSERT_EQ(::mkfifo(NorvaPrefs::file().c_str(), 0644), 0);
    EXPECT_TRUE(NorvaPrefs::fileValues().empty());  // a blocking open would never return here
}

TEST_F(NorvaPrefsTest, FileValuesKeepTheirJsonKinds) {
    writeSettings(R"({"effect": "com.norvaworks.savers.effect.marbles", "genericDesktop": true,
                      "dim": 12.5, "logoSize": 5, "tintColor": "#FFAA00"})");
    auto values = NorvaPrefs::fileValues();
    EXPECT_EQ(values, (platform::Dictionary{{"effect", Value("com.norvaworks.savers.effect.marbles")},
                                            {"genericDesktop", Value(true)},
                                            {"dim", Value(12.5)},
                                            {"logoSize", Value(5)},
                                            {"tintColor", Value("#FFAA00")}}));
    EXPECT_TRUE(capture.lines().empty()) << "fileValues() logs nothing";
}

TEST_F(NorvaPrefsTest, TypedReadsLogTheirResult) {
    struct Case {
        std::string file;
        std::optional<std::string> effect;
        bool genericDesktop;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {R"({"effect": "shuffle", "genericDesktop": true})", "shuffle", true,
         {"get effect -> shuffle", "get genericDesktop -> true"}},
        {R"({"effect": 5, "genericDesktop": "true"})", std::nullopt, false,
         {"get effect -> nil", "get genericDesktop -> false"}},
        {R"({"effect": true, "genericDesktop": 1})", std::nullopt, false,
         {"get effect -> nil", "get genericDesktop -> false"}},
        {R"({"effect": "", "genericDesktop": false})", "", false, {"get effect -> ", "get genericDesktop -> false"}},
    };
    for (const auto& c : cases) {
        writeSettings(c.file);
        capture.clear();
        EXPECT_EQ(NorvaPrefs::string("effect"), c.effect) << c.file;
        EXPECT_EQ(NorvaPrefs::boolean("genericDesktop"), c.genericDesktop) << c.file;
        EXPECT_EQ(getLines(), c.lines) << c.file;
    }
}

TEST_F(NorvaPrefsTest, KeyMissingFromTheFileComesFromTheScreenSaverDefaultsBeforeTheSuite) {
    writeSettings(R"({"dim": 10})");
    ASSERT_TRUE(screenSaverDefaults().set("effect", platform::PlistNode("com.norvaworks.savers.effect.laser")));
    ASSERT_TRUE(suiteDefaults().set("effect", platform::PlistNode("com.norvaworks.savers.effect.pottery")));

    EXPECT_EQ(NorvaPrefs::string("effect"), "com.norvaworks.savers.effect.laser");
    EXPECT_TRUE(capture.contains("get effect -> com.norvaworks.savers.effect.laser"));
}

TEST_F(NorvaPrefsTest, KeyMissingEverywhereElseComesFromTheSuite) {
    ASSERT_TRUE(suiteDefaults().set("effect", platform::PlistNode("com.norvaworks.savers.effect.pottery")));
    ASSERT_TRUE(suiteDefaults().set("genericDesktop", platform::PlistNode(true)));

    EXPECT_EQ(NorvaPrefs::string("effect"), "com.norvaworks.savers.effect.pottery");
    EXPECT_TRUE(NorvaPrefs::boolean("genericDesktop"));
}

TEST_F(NorvaPrefsTest, TheFileWinsOverBothDefaults) {
    writeSettings(R"({"genericDesktop": false, "effect": "shuffle"})");
    ASSERT_TRUE(screenSaverDefaults().set("genericDesktop", platform::PlistNode(true)));
    ASSERT_TRUE(suiteDefaults().set("effect", platform::PlistNode("com.norvaworks.savers.effect.pottery")));

    EXPECT_FALSE(NorvaPrefs::boolean("genericDesktop"));
    EXPECT_EQ(NorvaPrefs::string("effect"), "shuffle");
}

TEST_F(NorvaPrefsTest, DefaultsValuesKeepTheirKinds) {
    ASSERT_TRUE(screenSaverDefaults().set("dim", platform::PlistNode(12.5)));
    ASSERT_TRUE(screenSaverDefaults().set("logoSize", platform::PlistNode(7)));
    ASSERT_TRUE(screenSaverDefaults().set("genericDesktop", platform::PlistNode("true")));

    EXPECT_EQ(NorvaPrefs::object("dim"), Value(12.5));
    EXPECT_EQ(NorvaPrefs::object("logoSize"), Value(7));
    EXPECT_FALSE(NorvaPrefs::boolean("genericDesktop"));
}

TEST_F(NorvaPrefsTest, TheFileIsReadAnewAtEveryCall) {
    writeSettings(R"({"effect": "shuffle"})");
    EXPECT_EQ(NorvaPrefs::string("effect"), "shuffle");
    writeSettings(R"({"effect": "com.norvaworks.savers.effect.laser"})");
    EXPECT_EQ(NorvaPrefs::string("effect"), "com.norvaworks.savers.effect.laser");
}

TEST_F(NorvaPrefsTest, NotesAreLoggedAsTheyStandUnderThePrefsCategory) {
    NorvaPrefs::note("host: 50% done %{public}s");
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].subsystem, "com.norvaworks.savers");
    EXPECT_EQ(lines[0].category, "prefs");
    EXPECT_EQ(lines[0].message, "host: 50% done %{public}s");
}

}  // namespace

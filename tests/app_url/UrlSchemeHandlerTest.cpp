#include "app/shell/url/UrlSchemeHandler.h"

#include "app/foundation/NorvaSettingsFile.h"
#include "platform/core/Log.h"
#include "tests/support/ScratchEnvironment.h"

#include <gmock/gmock.h>

#include <algorithm>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Optional;

namespace {

// The actions as one journal: "diagnostics", "setup", "refresh", "settings <page or ->",
// "write <key>=<value description>".
struct RecordingActions {
    std::vector<std::string> journal;

    UrlSchemeHandler::Actions actions() {
        UrlSchemeHandler::Actions actions;
        actions.copyDiagnostics = [this] { journal.push_back("diagnostics"); };
        actions.showSetup = [this] { journal.push_back("setup"); };
        actions.refreshValues = [this] { journal.push_back("refresh"); };
        actions.showSettings = [this](std::optional<std::string> page) {
            journal.push_back("settings " + page.value_or("-"));
        };
        actions.writeSetting = [this](std::string_view key, const platform::Value& value) {
            journal.push_back("write " + std::string(key) + "=" + describe(value));
        };
        return actions;
    }

    static std::string describe(const platform::Value& value) {
        if (auto flag = value.boolValue()) return *flag ? "true" : "false";
        if (auto text = value.stringValue()) return "\"" + *text + "\"";
        return "other";
    }

    std::vector<std::string> open(const std::vector<std::string>& urls) {
        journal.clear();
        UrlSchemeHandler::open(urls, actions());
        return journal;
    }
};

struct Case {
    std::string url;
    std::vector<std::string> journal;
};

TEST(UrlSchemeHandler, EachHostDoesItsOneThing) {
    const Case cases[] = {
        {"norvasavers://settings?show=general", {"settings general"}},
        {"norvasavers://settings", {"settings -"}},
        {"norvasavers://", {"settings -"}},
        {"norvasavers:", {"settings -"}},
        {"norvasavers://anything", {"settings -"}},
        {"norvasavers://anything?show=shuffle&show=general", {"settings shuffle"}},
        {"norvasavers://settings?show", {"settings -"}},
        {"norvasavers://settings?show=com.norvaworks.savers.effect.laser", {"settings com.norvaworks.savers.effect.laser"}},
        {"norvasavers://settings/path?show=general#frag", {"settings general"}},
        {"norvasavers://diagnostics?show=general", {"diagnostics"}},
        {"norvasavers://user@diagnostics:99/x", {"diagnostics"}},
        {"norvasavers://DIAGNOSTICS", {"settings -"}},
        {"norvasavers://Setup", {"settings -"}},
        {"norvasavers://setup", {"setup"}},
        {"norvasavers://set", {"refresh"}},
        {"norvasavers://set?", {"refresh"}},
        {"norvasavers://set#dim=40", {"refresh"}},
    };
    RecordingActions recorder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(recorder.open({c.url}), c.journal);
    }
}

TEST(UrlSchemeHandler, SetWritesEachItemByTheRulesThenRereadsOnce) {
    const Case cases[] = {
        {"norvasavers://set?genericDesktop=1&dim=40&logoMode=custom",
         {"write genericDesktop=true", "write dim=\"40\"", "write logoMode=\"custom\"", "refresh"}},
        {"norvasavers://set?a=true&b=0&c=false&d=TRUE&e=True&f=yes&g=on&h=01",
         {"write a=true", "write b=false", "write c=false", "write d=\"TRUE\"", "write e=\"True\"", "write f=\"yes\"",
          "write g=\"on\"", "write h=\"01\""}},
        {"norvasavers://set?choice=com.norvaworks.savers.effect.ivy%23autumn", {"write effect=\"com.norvaworks.savers.effect.ivy\""}},
        {"norvasavers://set?choice=%23laser", {"write effect=\"laser\""}},
        {"norvasavers://set?choice=%23%23", {"write effect=\"##\""}},
        {"norvasavers://set?choice=", {"write effect=\"\""}},
        {"norvasavers://set?choice", {}},
        {"norvasavers://set?choice=1", {"write effect=\"1\""}},
        {"norvasavers://set?flag&name=", {"write name=\"\""}},
        {"norvasavers://set?message=Back%20soon", {"write message=\"Back soon\""}},
        {"norvasavers://set?message=a+b", {"write message=\"a+b\""}},
        {"norvasavers://set?dim=4%ZZ&logoMode=custom", {}},
        {"norvasavers://set?dim=40#logoMode=custom", {"write dim=\"40\""}},
    };
    RecordingActions recorder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::vector<std::string> expected = c.journal;
        if (expected.empty() || expected.back() != "refresh") expected.push_back("refresh");
        EXPECT_EQ(recorder.open({c.url}), expected);
    }
}

TEST(UrlSchemeHandler, UrlsAreHandledInTheGivenOrder) {
    RecordingActions recorder;
    EXPECT_THAT(recorder.open({"norvasavers://set?choice=com.norvaworks.savers.effect.laser",
                               "norvasavers://settings", "norvasavers://setup", "norvasavers://diagnostics"}),
                ElementsAre("write effect=\"com.norvaworks.savers.effect.laser\"", "refresh", "settings -", "setup",
                            "diagnostics"));
}

TEST(UrlSchemeHandler, ItemsOutsideTheBoundsAreSkippedWithOneLineThatHidesTheValue) {
    const std::string longest(64, 'n');
    const std::string valueAtBound(1024, 'v');
    const std::string secret = std::string(1025, 's');
    const Case cases[] = {
        {"norvasavers://set?9lives=1", {}},
        {"norvasavers://set?dim_level=4", {}},
        {"norvasavers://set?=4", {}},
        {"norvasavers://set?d%C3%AEm=4", {}},
        {("norvasavers://set?" + longest + "=1"), {"write " + longest + "=true"}},
        {("norvasavers://set?n" + longest + "=1"), {}},
        {("norvasavers://set?v=" + valueAtBound), {"write v=\"" + valueAtBound + "\""}},
        {("norvasavers://set?v=" + secret + "&dim=40"), {"write dim=\"40\""}},
        // 1024 characters of two bytes each are within the bound.
        {("norvasavers://set?v=" + [] { std::string s; for (int i = 0; i < 1024; ++i) s += "%C3%A9"; return s; }()),
         {"write v=\"" + [] { std::string s; for (int i = 0; i < 1024; ++i) s += "\xC3\xA9"; return s; }() + "\""}},
    };
    RecordingActions recorder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.substr(0, 80));
        platform::LogCapture log;
        std::vector<std::string> expected = c.journal;
        expected.push_back("refresh");
        EXPECT_EQ(recorder.open({c.url}), expected);
        const auto lines = log.messages();
        const bool skipped = c.journal.empty() || c.url.find(secret) != std::string::npos;
        EXPECT_EQ(lines.size(), skipped ? 1u : 0u);
        for (const std::string& line : lines) {
            EXPECT_THAT(line, ::testing::StartsWith("helper url set: skipped item 1"));
            EXPECT_EQ(line.find("sss"), std::string::npos);
        }
    }
}

TEST(UrlSchemeHandler, AtMostSixtyFourItemsAreWritten) {
    std::string url = "norvasavers://set?";
    std::vector<std::string> expected;
    for (int i = 1; i <= 65; ++i) {
        url += (i > 1 ? "&k" : "k") + std::to_string(i) + "=x";
        if (i <= 64) expected.push_back("write k" + std::to_string(i) + "=\"x\"");
    }
    expected.push_back("refresh");
    platform::LogCapture log;
    RecordingActions recorder;
    EXPECT_THAT(recorder.open({url}), ElementsAreArray(expected));
    EXPECT_THAT(log.messages(), ElementsAre("helper url set: skipped the last 1 of 65 items (at most 64 are read)"));
}

}  // namespace

namespace {

TEST(UrlSchemeHandler, SetWritesTheSharedSettingsFileByDefault) {
    testsupport::ScratchEnvironment scratch;
    bool refreshed = false;
    UrlSchemeHandler::Actions actions;
    actions.refreshValues = [&] { refreshed = true; };
    UrlSchemeHandler::open({"norvasavers://set?genericDesktop=1&dim=40&choice=%23laser"}, actions);

    const platform::Dictionary values = NorvaSettingsFile::read();
    EXPECT_EQ(values.at("genericDesktop").boolValue(), std::optional<bool>(true));
    EXPECT_EQ(values.at("dim").stringValue(), std::optional<std::string>("40"));
    EXPECT_EQ(values.at("effect").stringValue(), std::optional<std::string>("laser"));
    EXPECT_EQ(values.count("choice"), 0u);
    EXPECT_TRUE(refreshed);
}

TEST(UrlSchemeHandler, ControlCharactersOfAValueReachTheLogFileAsEscapes) {
    testsupport::ScratchEnvironment scratch;
    UrlSchemeHandler::Actions actions;
    actions.refreshValues = [] {};
    UrlSchemeHandler::open({"norvasavers://set?message=%1B%5B31mred%0D%0Aforged%09line"}, actions);

    EXPECT_EQ(NorvaSettingsFile::read().at("message").stringValue(), std::optional<std::string>("\x1B[31mred\r\nforged\tline"));
    const std::string log = testsupport::readFile(platform::LogFile::path());
    EXPECT_NE(log.find(R"(\x1B[31mred\x0D\x0Aforged\x09line)"), std::string::npos) << log;
    const auto rawControl = std::find_if(log.begin(), log.end(), [](char byte) {
        return byte != '\n' && (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F);
    });
    EXPECT_EQ(rawControl, log.end()) << log;
}

}  // namespace

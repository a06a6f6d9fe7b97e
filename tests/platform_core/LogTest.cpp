#include "platform/core/Log.h"

#include "platform/core/Env.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <regex>

using namespace std::string_literals;

using platform::renderLogFormat;

TEST(Log, RendersTheSystemFormatDirectives) {
    EXPECT_EQ(renderLogFormat("get %{public}s -> %{public}s", {"effect", "nil"}), "get effect -> nil");
    EXPECT_EQ(renderLogFormat("get %{public}s -> %{bool,public}d", {"genericDesktop", false}),
              "get genericDesktop -> false");
    EXPECT_EQ(renderLogFormat("n=%{public}d %{bool,public}d 100%%", {std::int64_t{7}, std::int64_t{1}}), "n=7 true 100%");
    EXPECT_EQ(renderLogFormat("%{public}s %{public}s", {"one"}), "one <missing>");
    EXPECT_EQ(renderLogFormat("%{public}s", {"50%{public}s"}), "50%{public}s");  // arguments are not formats
}

TEST(Log, WritesOneLinePerMessageToTheFileAndToCaptures) {
    testsupport::ScratchEnvironment scratch;
    platform::LogCapture capture;
    platform::Logger logger("com.norvaworks.savers", "prefs");
    logger.log("probe %{public}s readable=%{bool,public}d", "/x", true);
    logger.write("two\nlines");
    logger.error("update failed: %{public}s", "disk full");

    EXPECT_EQ(capture.messages(),
              (std::vector<std::string>{"probe /x readable=true", "two\nlines", "update failed: disk full"}));
    EXPECT_EQ(capture.lines()[0].category, "prefs");
    EXPECT_EQ(capture.lines()[0].level, platform::LogLevel::Default);
    EXPECT_EQ(capture.lines()[2].level, platform::LogLevel::Error);

    const auto file = testsupport::readFile(platform::LogFile::path());
    const std::regex line(
        R"((\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \d+ )(default|error) com\.norvaworks\.savers\[prefs\] (.*)\n)");
    std::vector<std::pair<std::string, std::string>> written;
    for (std::sregex_iterator it(file.begin(), file.end(), line), end; it != end; ++it)
        written.emplace_back((*it)[2], (*it)[3]);
    EXPECT_EQ(written, (std::vector<std::pair<std::string, std::string>>{{"default", "probe /x readable=true"},
                                                                       {"default", "two\\x0Alines"},
                                                                       {"error", "update failed: disk full"}}));
}

// Whatever a message holds, the file gets one line of it that a terminal shows as text.
TEST(Log, ControlCharactersReachTheFileAsEscapes) {
    struct Case {
        std::string message;
        std::string written;
    };
    const Case cases[] = {
        {"set message=\x1B[31mred\x1B[0m", R"(set message=\x1B[31mred\x1B[0m)"},
        {"tab\there\r\nnext", R"(tab\x09here\x0D\x0Anext)"},
        {"nul "s + '\0' + " bell \a del \x7F us \x1F", R"(nul \x00 bell \x07 del \x7F us \x1F)"},
        {"space ~ and \xC3\xA9 \xE2\x80\xAE stay", "space ~ and \xC3\xA9 \xE2\x80\xAE stay"},
    };
    testsupport::ScratchEnvironment scratch;
    platform::LogCapture capture;
    const platform::Logger logger("com.norvaworks.savers", "helper");
    std::string expected;
    for (const Case& c : cases) {
        logger.log("%{public}s", c.message);
        expected += "] " + c.written + "\n";
    }

    std::string file = testsupport::readFile(platform::LogFile::path());
    std::string written;  // the file less each line's stamp, pid, level and subsystem
    for (std::size_t start = 0, end; (end = file.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = file.substr(start, end + 1 - start);
        written += line.substr(line.find("] "));
    }
    EXPECT_EQ(written, expected);
    ASSERT_EQ(capture.lines().size(), std::size(cases));
    EXPECT_EQ(capture.lines()[0].message, cases[0].message) << "captures get the message as logged";
}

// The file stays open between lines; a rotation, a removal or a new $HOME must still be followed.
TEST(Log, FollowsTheFileWhenItIsRemovedOrHomeMoves) {
    testsupport::ScratchEnvironment scratch;
    platform::Logger logger("com.norvaworks.savers", "helper");
    const std::string firstPath = platform::LogFile::path();
    logger.log("one");
    ASSERT_EQ(std::remove(firstPath.c_str()), 0);
    logger.log("two");
    EXPECT_NE(testsupport::readFile(firstPath).find("] two\n"), std::string::npos);

    const platform::Env::ScopedOverride newHome("HOME", scratch.root() + "/new-home");
    ASSERT_NE(platform::LogFile::path(), firstPath);
    logger.log("three");
    EXPECT_NE(testsupport::readFile(platform::LogFile::path()).find("] three\n"), std::string::npos);
}

TEST(Log, RotatesAFileGrownBeyondItsCap) {
    testsupport::ScratchEnvironment scratch;
    platform::Logger logger("com.norvaworks.savers", "helper");
    logger.log("first");
    const std::string path = platform::LogFile::path();
    ASSERT_EQ(::truncate(path.c_str(), platform::LogFile::kMaxBytes + 1), 0);
    logger.log("after rotation");
    EXPECT_EQ(testsupport::readFile(path).find("first"), std::string::npos);
    EXPECT_NE(testsupport::readFile(path).find("] after rotation\n"), std::string::npos);
    EXPECT_NE(testsupport::readFile(path + ".1").find("] first\n"), std::string::npos);
}

TEST(Log, DeveloperCategoriesWriteOnlyWhileSwitchedOn) {
    struct Case {
        const char* name;
        std::optional<std::string> variable;
        bool written;
    };
    const Case cases[] = {
        {"unset", std::nullopt, false},
        {"empty", std::string(), false},
        {"another category", std::string("prefs"), false},
        {"a longer name holding it", std::string("effect-loading-extra"), false},
        {"named", std::string("effect-loading"), true},
        {"named in a list", std::string("prefs,effect-loading"), true},
        {"all", std::string("all"), true},
    };
    const platform::Logger developer("com.norvaworks.savers.host", "effect-loading", platform::LogAudience::Developer);
    const platform::Logger product("com.norvaworks.savers.host", "effect-loading");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchEnvironment scratch;
        platform::Env::ScopedOverride variable(platform::kDeveloperLogVariable, c.variable);
        platform::LogCapture capture;
        developer.write("for developers");
        product.write("for everyone");

        const std::vector<std::string> expected =
            c.written ? std::vector<std::string>{"for developers", "for everyone"} : std::vector<std::string>{"for everyone"};
        EXPECT_EQ(capture.messages(), expected);
        const std::string file = testsupport::readFile(platform::LogFile::path());
        EXPECT_EQ(file.find("] for developers\n") != std::string::npos, c.written) << file;
    }
}

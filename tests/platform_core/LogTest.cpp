#include "platform/core/Log.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <regex>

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
    logger.log("probe %{public}s readable=%{bool,public}d", {"/x", true});
    logger.write("two\nlines");

    EXPECT_EQ(capture.messages(), (std::vector<std::string>{"probe /x readable=true", "two\nlines"}));
    EXPECT_EQ(capture.lines()[0].category, "prefs");

    const auto file = testsupport::readFile(platform::LogFile::path());
    const std::regex line(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \d+ com\.norvaworks\.savers\[prefs\] (.*)\n)");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(file, match, line));
    EXPECT_EQ(match[1], "probe /x readable=true");
    EXPECT_NE(file.find("] two lines\n"), std::string::npos);
}

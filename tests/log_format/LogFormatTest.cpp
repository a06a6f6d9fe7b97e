// The compile-time check of log formats: what it accepts and refuses (the same reading as the
// renderer's), and that checked calls render every accepted kind as before.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::LogArgumentKind;
using platform::LogFormatProblem;

constexpr LogArgumentKind kText = LogArgumentKind::Text;
constexpr LogArgumentKind kNumber = LogArgumentKind::WholeNumber;
constexpr LogArgumentKind kBoolean = LogArgumentKind::Boolean;

// The check runs at compile time; a format with a fault is no constant the call can take.
static_assert(platform::logFormatProblem<std::string, int>("%{public}s: %{public}d") == LogFormatProblem::None);
static_assert(platform::logFormatProblem<int>("%{public}s") == LogFormatProblem::NotAText);

TEST(LogFormat, ArgumentKinds) {
    EXPECT_EQ(platform::logArgumentKind<std::string>(), kText);
    EXPECT_EQ(platform::logArgumentKind<std::string_view>(), kText);
    EXPECT_EQ(platform::logArgumentKind<const char*>(), kText);
    EXPECT_EQ(platform::logArgumentKind<char[4]>(), kText);
    EXPECT_EQ(platform::logArgumentKind<unsigned>(), kNumber);
    EXPECT_EQ(platform::logArgumentKind<std::size_t>(), kNumber);
    EXPECT_EQ(platform::logArgumentKind<long long>(), kNumber);
    EXPECT_EQ(platform::logArgumentKind<bool>(), kBoolean);
    EXPECT_EQ(platform::logArgumentKind<double>(), LogArgumentKind::Unsupported);
}

TEST(LogFormat, ChecksCountAndKindOfEveryDirective) {
    struct Case {
        const char* format;
        std::vector<LogArgumentKind> kinds;
        LogFormatProblem expected;
    };
    const Case cases[] = {
        {"plain text", {}, LogFormatProblem::None},
        {"100%% done, 5%", {}, LogFormatProblem::None},  // "%%" and a "%" at the end take nothing
        {"odd %{public", {}, LogFormatProblem::None},     // no "}": stands as written
        {"%{public}s %{public}d %{public}ld %{public}u %{public}zu", {kText, kNumber, kNumber, kNumber, kNumber},
         LogFormatProblem::None},
        {"%{bool,public}d %{bool,public}d", {kBoolean, kNumber}, LogFormatProblem::None},
        {"%s and %d", {kText, kNumber}, LogFormatProblem::None},
        {"a trailing %{public}l", {}, LogFormatProblem::None},  // no conversion after the modifiers: as written
        {"%{public}s %{public}s", {kText}, LogFormatProblem::TooFewArguments},
        {"%{public}s", {kText, kText}, LogFormatProblem::TooManyArguments},
        {"no directive", {kNumber}, LogFormatProblem::TooManyArguments},
        {"%{public}s", {kNumber}, LogFormatProblem::NotAText},
        {"%{public}s", {kBoolean}, LogFormatProblem::NotAText},
        {"%{public}d", {kText}, LogFormatProblem::NotAWholeNumber},
        {"%{public}d", {kBoolean}, LogFormatProblem::NotAWholeNumber},
        {"%{bool,public}d", {kText}, LogFormatProblem::NotABooleanOrWholeNumber},
        {"%{public}f", {kNumber}, LogFormatProblem::UnknownConversion},
        {"50% off", {kNumber}, LogFormatProblem::UnknownConversion},  // "% o" would take an argument
        {"%{public}s", {LogArgumentKind::Unsupported}, LogFormatProblem::NotAText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::logFormatProblem(c.format, c.kinds.data(), c.kinds.size()), c.expected) << c.format;
}

TEST(LogFormat, CheckedCallsRenderEveryKindAsTheRendererDoes) {
    platform::LogCapture capture;
    platform::Logger logger("com.norvaworks.savers", "format");
    const std::string path = "/x/y";
    const unsigned display = 4000000000u;
    const std::size_t count = 3;
    logger.log("%{public}s %{public}u %{public}ld %{bool,public}d %{bool,public}d %{public}s 100%%", path, display,
               count, false, std::int64_t{0} + 2, "done");
    logger.error("plain");
    EXPECT_EQ(capture.messages(), (std::vector<std::string>{"/x/y 4000000000 3 false true done 100%", "plain"}));
}

}  // namespace

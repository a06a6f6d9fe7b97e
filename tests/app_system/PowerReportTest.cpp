#include "app/system/PowerReport.h"
#include "app/system/SystemIdle.h"
#include "tests/support/ScratchEnvironment.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(PowerReportParser, KeepsExactlyTheTwoWordDisplaySleepLines) {
    struct Case {
        const char* name;
        std::string report;
        std::vector<std::int64_t> minutes;
    };
    const Case cases[] = {
        {"two blocks, runs of spaces",
         "Battery Power:\n displaysleep         10\n sleep 1\nAC Power:\n displaysleep   2\n",
         {10, 2}},
        {"a tab works like a space", "\tdisplaysleep\t15\t\n", {15}},
        {"a further word", " displaysleep 10 (sleep prevented by x)\n", {}},
        {"not a number", "displaysleep ten\ndisplaysleep 1O\ndisplaysleep 0x10\n", {}},
        {"signs", "displaysleep +5\ndisplaysleep -3\ndisplaysleep +-5\ndisplaysleep -\ndisplaysleep ++1\n", {5, -3}},
        {"64-bit range",
         "displaysleep 9223372036854775807\ndisplaysleep -9223372036854775808\ndisplaysleep 9223372036854775808\n"
         "displaysleep 99999999999999999999999\n",
         {INT64_MAX, INT64_MIN}},
        {"empty lines and no final line feed", "\n\n displaysleep 0\n\ndisplaysleep 7", {0, 7}},
        {"carriage returns are part of the word", "displaysleep 10\r\n", {}},
        {"a name that only starts alike", "displaysleeps 10\nDisplaySleep 10\n", {}},
        {"not UTF-8", "displaysleep 10\n\xff\xfe caf\xe9\ndisplaysleep 2\n", {}},
        {"UTF-8 beyond ASCII", "Ünïcode héading\ndisplaysleep 4\n", {4}},
        {"empty", "", {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(PowerReport::displaySleepMinutes(each.report), each.minutes);
    }
}

TEST(PowerReportFromDpms, TheSmallestTimeRoundedUpToWholeMinutes) {
    using platform::DpmsTimeouts;
    const std::vector<std::pair<std::optional<DpmsTimeouts>, std::string>> table = {
        {std::nullopt, ""},
        {DpmsTimeouts{false, 600, 600, 600}, ""},
        {DpmsTimeouts{true, 0, 0, 0}, ""},
        {DpmsTimeouts{true, 600, 900, 1200}, "displaysleep 10\n"},
        {DpmsTimeouts{true, 0, 0, 61}, "displaysleep 2\n"},
        {DpmsTimeouts{true, 1200, 0, 59}, "displaysleep 1\n"},
        {DpmsTimeouts{true, 65535, 0, 0}, "displaysleep 1093\n"},
    };
    for (const auto& [timeouts, report] : table) EXPECT_EQ(PowerReport::fromDpms(timeouts), report);
}

class PowerTool : public ::testing::Test {
protected:
    // Installs a shell script as the power tool.
    void installTool(const std::string& body, mode_t mode = 0755) {
        testsupport::writeFile(PowerReport::toolPath(), "#!/bin/sh\n" + body);
        ::chmod(PowerReport::toolPath().c_str(), mode);
    }
    testsupport::ScratchEnvironment scratch;
};

TEST_F(PowerTool, ReadsTheToolsOutputWhateverItsErrorsAndStatus) {
    ASSERT_EQ(PowerReport::toolPath(), scratch.systemRoot() + "/usr/bin/pmset");
    // Far more on standard error than a pipe holds: an unread error pipe would hang the tool.
    installTool("[ \"$1 $2\" = \"-g custom\" ] || exit 9\n"
                "head -c 4000000 /dev/zero >&2\n"
                "printf 'AC Power:\\n displaysleep 10\\n'\n"
                "exit 3\n");
    EXPECT_THAT(SystemIdle::displaySleepMinutes(), ElementsAre(10));
}

TEST_F(PowerTool, KeepsOnlyTheFirstMegabyteOfAFlood) {
    installTool("yes 'displaysleep 1' | head -c 3000000\n");
    const std::string report = PowerReport::read();
    EXPECT_EQ(report.size(), PowerReport::kMaxBytes);
    EXPECT_EQ(PowerReport::displaySleepMinutes(report).size(), PowerReport::kMaxBytes / 15);
}

TEST_F(PowerTool, AToolThatCannotStartGivesNothing) {
    installTool("echo displaysleep 10\n", 0644);
    EXPECT_THAT(SystemIdle::displaySleepMinutes(), IsEmpty());
}

// The log section's window: the suite's lines of the last 2 hours, the last 100, from the end of a
// file of any size, cleaned and masked.
#include "app/diagnostics/Diagnostics.h"
#include "app/diagnostics/DiagnosticsLog.h"

#include "platform/core/Log.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <sys/stat.h>

namespace {

std::string stamp(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs).toStdString(); }

std::string line(const QDateTime& time, const std::string& message,
                 const std::string& subsystem = "com.norvaworks.savers[helper]") {
    return stamp(time) + " 4242 default " + subsystem + " " + message + "\n";
}

class DiagnosticsLog : public ::testing::Test {
protected:
    testsupport::ScratchEnvironment scratch;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::string path = platform::LogFile::path();
};

TEST_F(DiagnosticsLog, KeepsTheSuitesLinesOfTheLastTwoHours) {
    testsupport::writeFile(path, line(now.addSecs(-3 * 3600), "too old") + line(now.addSecs(-7100), "kept first") +
                                     line(now.addSecs(-60), "engine line", "com.norvaworks.savers.platform[engine]") +
                                     "not a log line\n\n" + line(now.addSecs(-30), "kept last"));
    const auto lines = Diagnostics::recentRawLogLines(path, now);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].ends_with("kept first"));
    EXPECT_TRUE(lines[1].ends_with("kept last"));
}

TEST_F(DiagnosticsLog, KeepsTheLast100OldestFirstAndTakesEarlierOnesFromTheRotatedFile) {
    std::string older, current;
    for (int i = 0; i < 30; ++i) older += line(now.addSecs(-600 + i), "older " + std::to_string(i));
    for (int i = 0; i < 80; ++i) current += line(now.addSecs(-300 + i), "current " + std::to_string(i));
    testsupport::writeFile(path + ".1", older);
    testsupport::writeFile(path, current);
    const auto lines = Diagnostics::recentRawLogLines(path, now);
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_TRUE(lines.front().ends_with("older 10"));
    EXPECT_TRUE(lines[19].ends_with("older 29"));
    EXPECT_TRUE(lines[20].ends_with("current 0"));
    EXPECT_TRUE(lines.back().ends_with("current 79"));

    current.clear();
    for (int i = 0; i < 150; ++i) current += line(now.addSecs(-300 + i), "current " + std::to_string(i));
    testsupport::writeFile(path, current);
    const auto fromCurrent = Diagnostics::recentRawLogLines(path, now);
    ASSERT_EQ(fromCurrent.size(), 100u);
    EXPECT_TRUE(fromCurrent.front().ends_with("current 50"));
}

// A file far larger than the part read: only its end counts, and the line cut by the start of the
// read is not shown as a broken line.
TEST_F(DiagnosticsLog, ReadsOnlyTheEndOfAHugeFile) {
    const std::string filler = line(now.addSecs(-60), "filler " + std::string(200, 'x'));
    std::string text;
    while (text.size() < 3 * Diagnostics::kLogTailBytes) text += filler;
    text += line(now.addSecs(-10), "the end");
    testsupport::writeFile(path, text);
    const auto lines = Diagnostics::recentRawLogLines(path, now);
    ASSERT_EQ(lines.size(), 100u);
    for (const auto& kept : lines) EXPECT_TRUE(kept.starts_with(stamp(now.addSecs(-60)).substr(0, 10))) << kept;
    EXPECT_TRUE(lines.back().ends_with("the end"));
}

TEST_F(DiagnosticsLog, RecentLogCleansThenMasksEachLineAndSurvivesBytesThatAreNotUtf8) {
    testsupport::writeFile(path, line(now.addSecs(-5), "helper set logoPath=" + scratch.home() + "/Pictures/me.png") +
                                     line(now.addSecs(-4), "helper cannot read " + scratch.home() + "/x\xFF.png") +
                                     line(now.addSecs(-3), "helper set effect=shuffle"));
    const auto lines = Diagnostics::recentLog();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].ends_with("helper set logoPath=<text, 17 chars>")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with("helper cannot read ~/x\xEF\xBF\xBD.png")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with("helper set effect=shuffle")) << lines[2];
    for (const auto& kept : lines) EXPECT_EQ(kept.find(scratch.home()), std::string::npos) << kept;
}

TEST_F(DiagnosticsLog, AMissingOrOddFileGivesNoLines) {
    EXPECT_TRUE(Diagnostics::recentRawLogLines(path, now).empty());
    testsupport::writeFile(path + "-folder/x", "");
    EXPECT_TRUE(Diagnostics::recentRawLogLines(path + "-folder", now).empty());
    // A pipe in the file's place has no writer: reading it must not wait for one.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_TRUE(Diagnostics::recentRawLogLines(path, now).empty());
}

}  // namespace

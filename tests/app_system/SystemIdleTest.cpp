#include "app/system/SystemIdle.h"
#include "platform/core/Defaults.h"
#include "tests/app_system/StartSettingsFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using platform::PlistDict;
using platform::PlistNode;
using platform::Preferences::Host;
using startsettingstests::StartSettingsTest;

namespace {

std::optional<PlistNode> currentHostValue() {
    return platform::Preferences::value(SystemIdle::key, SystemIdle::domain, Host::Current);
}

void storeCurrentHost(PlistNode value) {
    ASSERT_TRUE(platform::Preferences::setValue(SystemIdle::key, std::move(value), SystemIdle::domain, Host::Current));
}

void storeOriginal(PlistDict record) { platform::Defaults::standard().set(SystemIdle::originalKey, std::move(record)); }

PlistDict record(std::optional<PlistNode> set, std::optional<PlistNode> value) {
    PlistDict dict;
    if (set) dict.set("set", *set);
    if (value) dict.set("value", *value);
    return dict;
}

}  // namespace

TEST(SystemIdleLabel, HoursBeforeMinutesBeforeSeconds) {
    const std::vector<std::pair<std::int64_t, std::string>> table = {
        {0, "Never"},       {60, "1 minute"},     {120, "2 minutes"}, {3600, "1 hour"},
        {7200, "2 hours"},  {5400, "90 minutes"}, {45, "45 seconds"}, {90, "90 seconds"},
        {-1, "-1 seconds"}, {-7200, "-2 hours"},  {1, "1 seconds"},
    };
    for (const auto& [seconds, text] : table) EXPECT_EQ(SystemIdle::label(seconds), text) << seconds;

    std::vector<std::string> offered;
    for (std::int64_t seconds : SystemIdle::choices) offered.push_back(SystemIdle::label(seconds));
    EXPECT_THAT(offered, ElementsAre("1 minute", "2 minutes", "5 minutes", "10 minutes", "15 minutes", "20 minutes",
                                     "30 minutes", "1 hour", "Never"));
}

TEST_F(StartSettingsTest, CurrentIsTheNumberInForceFromAnyDomain) {
    EXPECT_EQ(SystemIdle::current(), std::nullopt);
    ASSERT_TRUE(platform::Preferences::setValue(SystemIdle::key, PlistNode(900), SystemIdle::domain, Host::Any));
    EXPECT_EQ(SystemIdle::current(), 900);
    storeCurrentHost(PlistNode(300.7));
    EXPECT_EQ(SystemIdle::current(), 300);
    storeCurrentHost(PlistNode("600"));  // text is no number, and hides the other domains' value
    EXPECT_EQ(SystemIdle::current(), std::nullopt);
    EXPECT_FALSE(SystemIdle::isManaged());
    force(SystemIdle::domain, SystemIdle::key, PlistNode(120));
    EXPECT_EQ(SystemIdle::current(), 120);
    EXPECT_TRUE(SystemIdle::isManaged());
}

TEST_F(StartSettingsTest, SetRemembersTheFirstOriginalOnlyAndLogsEachWrite) {
    storeCurrentHost(PlistNode(1200));

    EXPECT_TRUE(SystemIdle::set(300));
    EXPECT_TRUE(SystemIdle::set(600));
    EXPECT_TRUE(SystemIdle::set(std::nullopt));

    EXPECT_EQ(SystemIdle::originalRecord(), (SystemIdle::OriginalRecord{true, 1200}));
    EXPECT_EQ(currentHostValue(), std::nullopt);
    EXPECT_THAT(lines(), ElementsAre("idleTime -> 300 synced=true", "idleTime -> 600 synced=true",
                                     "idleTime -> (removed) synced=true"));
}

TEST_F(StartSettingsTest, SetWithoutRememberingLeavesNoOriginal) {
    EXPECT_TRUE(SystemIdle::set(60, false));
    EXPECT_EQ(SystemIdle::originalRecord(), std::nullopt);
    EXPECT_TRUE(SystemIdle::set(120));
    EXPECT_EQ(SystemIdle::originalRecord(), (SystemIdle::OriginalRecord{true, 60}));
}

TEST_F(StartSettingsTest, AForcedIdleTimeIsNeitherWrittenNorRememberedButRestoreForgets) {
    storeCurrentHost(PlistNode(900));
    force(SystemIdle::domain, SystemIdle::key, PlistNode(600));

    EXPECT_FALSE(SystemIdle::set(300));
    EXPECT_EQ(SystemIdle::originalRecord(), std::nullopt);
    EXPECT_EQ(currentHostValue(), PlistNode(900));

    storeOriginal(record(PlistNode(true), PlistNode(60)));
    SystemIdle::restoreOriginal();
    EXPECT_EQ(SystemIdle::originalRecord(), std::nullopt);
    EXPECT_EQ(currentHostValue(), PlistNode(900));
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(StartSettingsTest, AFailedWriteIsReportedAndKeepsTheRememberedOriginal) {
    storeCurrentHost(PlistNode(1200));
    EXPECT_TRUE(SystemIdle::set(300));
    refuseWrites(SystemIdle::domain, Host::Current);

    EXPECT_FALSE(SystemIdle::set(600));
    SystemIdle::restoreOriginal();

    EXPECT_EQ(SystemIdle::originalRecord(), (SystemIdle::OriginalRecord{true, 1200}));
    EXPECT_THAT(lines(), ElementsAre("idleTime -> 300 synced=true", "idleTime -> 600 synced=false",
                                     "idleTime -> 1200 synced=false"));
}

TEST_F(StartSettingsTest, RestoreOriginalPutsBackWhatTheRecordSays) {
    struct Case {
        const char* name;
        std::optional<PlistDict> stored;
        std::optional<PlistNode> restored;  // the current-host value afterwards
        std::vector<std::string> lines;
        bool recordLeft;
    };
    const Case cases[] = {
        {"nothing remembered", std::nullopt, PlistNode(45), {}, false},
        {"was not set", record(PlistNode(false), PlistNode(0)), std::nullopt, {"idleTime -> (removed) synced=true"}, false},
        {"was 900", record(PlistNode(true), PlistNode(900)), PlistNode(900), {"idleTime -> 900 synced=true"}, false},
        {"set without value", record(PlistNode(true), std::nullopt), PlistNode(0), {"idleTime -> 0 synced=true"}, false},
        {"value not integer", record(PlistNode(true), PlistNode("900")), PlistNode(0), {"idleTime -> 0 synced=true"}, false},
        {"set not Boolean", record(PlistNode(1), PlistNode(900)), PlistNode(45), {}, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        storeCurrentHost(PlistNode(45));
        platform::Defaults::standard().remove(SystemIdle::originalKey);
        if (each.stored) storeOriginal(*each.stored);

        SystemIdle::restoreOriginal();

        EXPECT_EQ(currentHostValue(), each.restored);
        EXPECT_EQ(lines(), each.lines);
        EXPECT_EQ(platform::Defaults::standard().object(SystemIdle::originalKey).has_value(), each.recordLeft);
    }
}

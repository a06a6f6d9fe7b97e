#include "app/foundation/NorvaSettingsFile.h"

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::Dictionary;
using platform::Value;

const std::string kMercury = "com.norvaworks.savers.effect.mercury";
const std::string kQuicksilver = "com.norvaworks.savers.effect.quicksilver";
const std::string kRenamed = "helper migrated Mercury -> Quicksilver settings";

std::string rescaled(const std::string& shown) { return "helper migrated mercuryMerge to v3 " + shown; }

struct MigrationCase {
    const char* name;
    std::optional<std::string> before;  // nothing: no file
    Dictionary after;
    std::vector<std::string> log;
};

class SettingsFileMigrationTest : public ::testing::TestWithParam<MigrationCase> {
protected:
    std::string settingsPath() const { return env.sharedFolder() + "/settings.json"; }
    std::string fileText() const { return testsupport::readFile(settingsPath()); }

    testsupport::ScratchEnvironment env;
    platform::LogCapture capture;
};

TEST_P(SettingsFileMigrationTest, RewritesOldSettingsOnceAndOnlyOnce) {
    const MigrationCase& c = GetParam();
    if (c.before) testsupport::writeFile(settingsPath(), *c.before);

    EXPECT_EQ(NorvaSettingsFile::migrateMercuryMergeIfNeeded(), c.after) << "what the file now holds";
    EXPECT_EQ(platform::Json::parseObject(fileText()), c.after);
    EXPECT_EQ(capture.messages(), c.log);

    // A second reload finds everything migrated: no rescale on top of the rescale, no rewrite.
    const std::string migrated = fileText();
    capture.clear();
    EXPECT_EQ(NorvaSettingsFile::migrateMercuryMergeIfNeeded(), c.after);
    EXPECT_EQ(fileText(), migrated);
    EXPECT_TRUE(capture.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileMigrationTest,
    ::testing::Values(
        MigrationCase{"NoFileGetsTheMarkerOnly", std::nullopt, {{"mercuryMergeV3", Value(true)}}, {rescaled("nil")}},
        MigrationCase{"OldEffectTintAndMerge",
                      "{\"effect\": \"" + kMercury + "\", \"mercuryTint\": 3, \"mercuryMerge\": 50}",
                      {{"effect", Value(kQuicksilver)}, {"mercuryMerge", Value(12.5)}, {"mercuryMergeV3", Value(true)}},
                      {kRenamed, rescaled("Optional(12.5)")}},
        MigrationCase{"TintAloneLeavesTheEffectAlone",
                      "{\"effect\": \"shuffle\", \"mercuryTint\": \"#fff\"}",
                      {{"effect", Value("shuffle")}, {"mercuryMergeV3", Value(true)}},
                      {kRenamed, rescaled("nil")}},
        MigrationCase{"V2TrueHalves",
                      "{\"mercuryMergeV2\": true, \"mercuryMerge\": 50}",
                      {{"mercuryMerge", Value(25.0)}, {"mercuryMergeV2", Value(true)}, {"mercuryMergeV3", Value(true)}},
                      {rescaled("Optional(25.0)")}},
        MigrationCase{"V2FalseQuarters",
                      "{\"mercuryMergeV2\": false, \"mercuryMerge\": 50.0}",
                      {{"mercuryMerge", Value(12.5)}, {"mercuryMergeV2", Value(false)}, {"mercuryMergeV3", Value(true)}},
                      {rescaled("Optional(12.5)")}},
        MigrationCase{"HalvesRoundUp", "{\"mercuryMerge\": 33}",
                      {{"mercuryMerge", Value(8.3)}, {"mercuryMergeV3", Value(true)}}, {rescaled("Optional(8.3)")}},
        MigrationCase{"NegativeHalvesRoundAwayFromZero", "{\"mercuryMerge\": -33}",
                      {{"mercuryMerge", Value(-8.3)}, {"mercuryMergeV3", Value(true)}}, {rescaled("Optional(-8.3)")}},
        MigrationCase{"MarkerThatIsNotTrueRunsAgain", "{\"mercuryMergeV3\": \"yes\", \"mercuryMerge\": 10}",
                      {{"mercuryMerge", Value(2.5)}, {"mercuryMergeV3", Value(true)}}, {rescaled("Optional(2.5)")}},
        MigrationCase{"V3StopsTheRescaleButNotTheRename",
                      "{\"effect\": \"" + kMercury + "\", \"mercuryMergeV3\": true, \"mercuryMerge\": 50}",
                      {{"effect", Value(kQuicksilver)}, {"mercuryMerge", Value(50)}, {"mercuryMergeV3", Value(true)}},
                      {kRenamed}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFileMigrationUnreadableTest, AnUnreadableFileIsKeptAsideBeforeTheMarkerIsWritten) {
    testsupport::ScratchEnvironment env;
    const std::string garbage = "{\"mercuryMerge\": 50,";
    testsupport::writeFile(env.sharedFolder() + "/settings.json", garbage);

    EXPECT_EQ(NorvaSettingsFile::migrateMercuryMergeIfNeeded(), (Dictionary{{"mercuryMergeV3", Value(true)}}));

    EXPECT_EQ(NorvaSettingsFile::read(), (Dictionary{{"mercuryMergeV3", Value(true)}}));
    const auto names = platform::Files::listFolder(env.sharedFolder());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "settings.json");
    EXPECT_EQ(names[1].rfind("settings.json.unreadable-", 0), 0u);
    EXPECT_EQ(testsupport::readFile(env.sharedFolder() + "/" + names[1]), garbage);
}

}  // namespace

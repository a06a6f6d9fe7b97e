// The texts of option rows: value pills, bound labels, the font sample and the font menu's sections.
#include "app/settings/views/OptionFormat.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <limits>

namespace {

TEST(OptionFormatTest, PillRoundsHalvesAwayFromZeroWithoutAStepAndCutsWithOne) {
    struct Case {
        double value;
        std::optional<double> step;
        const char* unit;
        const char* pill;
    };
    const std::vector<Case> cases{
        {49.5, {}, "", "50"},          {-49.5, {}, "", "-50"},     {49.4, {}, "%", "49%"},
        {-0.4, {}, "", "0"},           {49.9, 1.0, "", "49"},      {-49.9, 1.0, "", "-49"},
        {-0.5, 1.0, "", "0"},          {8, {}, " fish", "8 fish"}, {150, {}, "%", "150%"},
        {1e22, {}, "", "10000000000000000000000"},                 {-1e22, 5.0, "x", "-10000000000000000000000x"},
    };
    for (const Case& c : cases) EXPECT_EQ(OptionFormat::pillText(c.value, c.step, c.unit), c.pill) << c.value;
}

TEST(OptionFormatTest, BoundLabelsAreWholeNumbersOrOneDecimal) {
    const std::vector<std::pair<double, const char*>> cases{
        {0, "0"},   {100, "100"}, {-5, "-5"}, {0.5, "0.5"}, {-0.25, "-0.2"}, {2.96, "3.0"}, {-0.0, "0"},
        {1e22, "10000000000000000000000"},
    };
    for (const auto& [bound, label] : cases) EXPECT_EQ(OptionFormat::boundLabel(bound), label) << bound;
}

TEST(OptionFormatTest, NonFiniteStoredValuesFallBackToTheDefault) {
    EXPECT_EQ(OptionFormat::shownValue(std::numeric_limits<double>::infinity(), 7), 7);
    EXPECT_EQ(OptionFormat::shownValue(std::nan(""), 7), 7);
    EXPECT_EQ(OptionFormat::shownValue(1e300, 7), 1e300);
}

TEST(OptionFormatTest, FontSampleTakesTheFirstNonEmptyPieceTrimmed) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"First|Second", "First"}, {"||\n Hi there\t|x", "Hi there"}, {"  | |", "Back in 5"},
        {"", "Back in 5"},         {"\nLine two", "Line two"},       {"one\ntwo", "one"},
    };
    for (const auto& [sample, shown] : cases) EXPECT_EQ(OptionFormat::fontSample(sample), shown) << sample;
}

// A row shows the first kShownTextLength UTF-16 code units of a stored text, never half a
// character: a four-byte character counts two and is left out whole when only one unit is left.
TEST(OptionFormatTest, ShownTextIsTheStartOfTheStoredTextCutBetweenCharacters) {
    const std::size_t shown = OptionFormat::kShownTextLength;
    const auto repeated = [](const char* piece, std::size_t times) {
        return QString::fromUtf8(piece).repeated(static_cast<int>(times)).toStdString();
    };
    const char* fish = "\xF0\x9F\x90\x9F";  // U+1F41F
    const std::vector<std::pair<std::string, std::string>> cases{
        {"short", "short"},
        {std::string(shown, 'a'), std::string(shown, 'a')},
        {std::string(1 << 20, 'a'), std::string(shown, 'a')},
        {repeated("\xC3\xA9", shown + 1), repeated("\xC3\xA9", shown)},
        {repeated(fish, shown), repeated(fish, shown / 2)},
        {"a" + repeated(fish, shown), "a" + repeated(fish, shown / 2 - 1)},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(OptionFormat::shownText(stored), expected) << stored.size() << " bytes";
    EXPECT_EQ(OptionFormat::fontSample(std::string(1 << 20, 'x') + "|b"), std::string(shown, 'x'));
}

TEST(OptionFormatTest, AFamilyNameTooLongToBeOneGivesTheDefault) {
    const std::size_t longest = OptionFormat::kFamilyMaxLength;
    EXPECT_EQ(OptionFormat::currentFamily("Gone Family", "Sans"), "Gone Family");
    EXPECT_EQ(OptionFormat::currentFamily("", "Sans"), "Sans");
    EXPECT_EQ(OptionFormat::currentFamily(std::string(longest, 'F'), "Sans"), std::string(longest, 'F'));
    EXPECT_EQ(OptionFormat::currentFamily(std::string(longest + 1, 'F'), "Sans"), "Sans");
}

TEST(OptionFormatTest, FontSectionsPutBundledFamiliesFirstAndAnUnlistedCurrentFamilyInFront) {
    const std::vector<std::string> installed{"Arial", "Beta", "Zeta"};
    const auto listed = OptionFormat::fontSections("Beta", {"Zeta", "Mono"}, installed);
    EXPECT_EQ(listed.bundled, (std::vector<std::string>{"Mono", "Zeta"}));
    EXPECT_EQ(listed.installed, (std::vector<std::string>{"Arial", "Beta"}));

    const auto gone = OptionFormat::fontSections("Gone", {"Mono"}, installed);
    EXPECT_EQ(gone.installed, (std::vector<std::string>{"Gone", "Arial", "Beta", "Zeta"}));
    EXPECT_EQ(OptionFormat::fontSections("", {}, installed).installed.front(), "");
}

TEST(OptionFormatTest, InstalledFamiliesAreSortedByCodePointWithoutHiddenOnes) {
    const auto& families = OptionFormat::installedFamilies();
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
    for (const auto& family : families) EXPECT_NE(family.front(), '.');
    EXPECT_EQ(&families, &OptionFormat::installedFamilies());
}

}  // namespace

#include "app/foundation/Catalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The keys a visibility condition compares: the text before each clause's operator.
std::set<std::string> conditionKeys(const std::string& condition) {
    std::set<std::string> keys;
    std::size_t start = 0;
    while (start <= condition.size()) {
        const std::size_t end = std::min(condition.find('&', start), condition.size());
        const std::string clause = condition.substr(start, end - start);
        const std::size_t op = clause.find_first_of("!=<>");
        if (op != std::string::npos) keys.insert(clause.substr(0, op));
        start = end + 1;
    }
    return keys;
}

TEST(CatalogTest, NamesTheProductAndTheShufflePseudoEffect) {
    EXPECT_EQ(Catalog::productName, "Lumora");
    EXPECT_EQ(Catalog::shuffleID, "shuffle");
    EXPECT_EQ(Catalog::effectIcons().at(Catalog::shuffleID), "shuffle");
    EXPECT_FALSE(Catalog::descriptions().at(Catalog::shuffleID).empty());
}

TEST(CatalogTest, DescriptionsAndIconsCoverTheSameEffects) {
    std::set<std::string> described, iconed;
    for (const auto& [id, text] : Catalog::descriptions()) described.insert(id);
    for (const auto& [id, icon] : Catalog::effectIcons()) iconed.insert(id);
    EXPECT_EQ(described.size(), 14u);
    EXPECT_EQ(described, iconed);
}

TEST(CatalogTest, OptionTableHasEveryRowAndOnlyTheMessageOfFogmessageIsUngrouped) {
    const auto& options = Catalog::options();
    EXPECT_EQ(options.size(), 76u);
    std::set<std::string> ungrouped;
    for (const auto& [key, meta] : options)
        if (!meta.group) ungrouped.insert(key);
    EXPECT_EQ(ungrouped, std::set<std::string>{"foggyMessage"});
}

TEST(CatalogTest, EveryRowHasASymbolAndSlidersAreLabelledAtBothEnds) {
    int labelled = 0, helped = 0;
    for (const auto& [key, meta] : Catalog::options()) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(meta.title.empty());
        EXPECT_FALSE(meta.icon.empty());
        EXPECT_EQ(meta.low.has_value(), meta.high.has_value());
        if (meta.step || !meta.unit.empty()) {
            EXPECT_TRUE(meta.low && meta.high);
        }
        if (meta.help) {
            EXPECT_FALSE(meta.help->empty());
        }
        labelled += meta.low ? 1 : 0;
        helped += meta.help ? 1 : 0;
    }
    EXPECT_EQ(labelled, 45);
    EXPECT_EQ(helped, 62);
}

TEST(CatalogTest, ConditionsAndGroupsReferToWhatTheTablesHold) {
    const auto& options = Catalog::options();
    int conditions = 0;
    for (const auto& [key, meta] : options) {
        SCOPED_TRACE(key);
        if (meta.group) {
            EXPECT_TRUE(Catalog::groupIcons().count(*meta.group));
        }
        if (!meta.visibleWhen) continue;
        ++conditions;
        for (const auto& named : conditionKeys(*meta.visibleWhen)) EXPECT_TRUE(options.count(named)) << named;
    }
    EXPECT_EQ(conditions, 7);
}

TEST(CatalogTest, KeepsTypographicCharacters) {
    const auto& throwDirection = Catalog::options().at("paintThrowDir");
    EXPECT_EQ(throwDirection.unit, "\xC2\xB0");
    EXPECT_EQ(throwDirection.low, "0\xC2\xB0 (right)");
}

TEST(CatalogTest, DisplayNameGoesThroughTheSharedOverrides) {
    EXPECT_EQ(Catalog::displayName("com.norvaworks.savers.effect.marbles", "Marbles"), "Orbs");
    EXPECT_EQ(Catalog::displayName("com.example.effect.foo", "Foo"), "Foo");
}

TEST(CatalogTest, SymbolFallsBackUnlessTheNameCanBeDrawn) {
    EXPECT_EQ(Catalog::symbol("fish", "sparkles"), "fish");
    EXPECT_EQ(Catalog::symbol(std::nullopt, "sparkles"), "sparkles");
    EXPECT_EQ(Catalog::symbol("", "sparkles"), "sparkles");
    EXPECT_EQ(Catalog::symbol("no.such.symbol", "sparkles"), "sparkles");
    EXPECT_EQ(Catalog::symbol("Fish", "sparkles"), "sparkles");
}

}  // namespace

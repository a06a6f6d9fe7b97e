// resolved() and isVisible(): what an option key reads as, and the visibility-condition language.
#include "app/foundation/SettingsModel.h"

#include "app/foundation/Catalog.h"
#include "app/foundation/VisibilityCondition.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using platform::Dictionary;
using platform::OtherJson;
using platform::Value;
using Kind = EffectOption::Kind;

EffectOption option(std::string key, Kind kind, std::optional<std::string> visibleWhen = std::nullopt) {
    Catalog::OptionMeta meta;
    meta.title = key;
    meta.visibleWhen = std::move(visibleWhen);
    return EffectOption{std::move(key), std::move(kind), std::move(meta)};
}

EffectInfo effect(std::string id, std::vector<EffectOption> options) {
    EffectInfo info;
    info.id = id;
    info.name = id;
    info.options = std::move(options);
    info.url = "/nowhere/" + id + ".effect";
    return info;
}

// A model over a scratch home with two hand-built effects and a set of stored values.
class SettingsModelResolveTest : public ::testing::Test {
protected:
    void SetUp() override {
        model = std::make_unique<SettingsModel>();
        model->setEffects({
            effect("first",
                   {
                       option("slider", Kind::slider(0, 100, 12)),
                       option("fraction", Kind::slider(0, 1, 0.25)),
                       option("toggle", Kind::toggle()),
                       option("text", Kind::text("Type here", 3)),
                       option("font", Kind::font("Avenir Next", "text")),
                       option("segmented", Kind::segmented({{"glass", "Glass", std::nullopt}}, "glass")),
                       option("shared", Kind::slider(0, 10, 3)),
                       option("storedInt", Kind::slider(0, 100, 7)),
                       option("storedOther", Kind::toggle()),
                   }),
            effect("second",
                   {
                       option("shared", Kind::toggle()),
                       option("secondOnly", Kind::segmented({}, "")),
                   }),
        });
        model->setValues({
            {"storedTrue", Value(true)},
            {"storedFalse", Value(false)},
            {"storedInt", Value(50)},
            {"storedHalf", Value(0.5)},
            {"storedNegative", Value(-2.25)},
            {"storedHuge", Value(1e20)},
            {"storedLarge", Value(100000)},
            {"storedSmall", Value(0.0001)},
            {"storedString", Value("sports")},
            {"storedEmpty", Value("")},
            {"storedNumberText", Value("5")},
            {"storedOther", Value(OtherJson{"null"})},
        });
    }

    testsupport::ScratchEnvironment env;
    std::unique_ptr<SettingsModel> model;
};

TEST_F(SettingsModelResolveTest, StoredValuesThenDeclaredDefaultsThenEmpty) {
    const std::vector<std::pair<std::string, std::string>> cases{
        // Stored values of each type.
        {"storedTrue", "on"},
        {"storedFalse", "off"},
        {"storedInt", "50.0"},  // stored beats the declared default of 7
        {"storedHalf", "0.5"},
        {"storedNegative", "-2.25"},
        {"storedHuge", "1e+20"},
        {"storedLarge", "100000.0"},  // plain digits, not an exponent
        {"storedSmall", "0.0001"},
        {"storedString", "sports"},
        {"storedEmpty", ""},
        {"storedNumberText", "5"},  // a string stays as written
        // Stored with a type no option kind uses: the declared default.
        {"storedOther", "off"},
        // Absent: the default of the first declaring option, by kind.
        {"slider", "12.0"},
        {"fraction", "0.25"},
        {"toggle", "off"},
        {"text", ""},  // the placeholder is not a value
        {"font", "Avenir Next"},
        {"segmented", "glass"},
        {"secondOnly", ""},
        {"shared", "3.0"},  // the first effect's slider, not the second effect's toggle
        // Declared nowhere.
        {"undeclared", ""},
        {"", ""},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(model->resolved(key), expected) << "key " << key;
}

TEST_F(SettingsModelResolveTest, DefaultsFollowTheOrderOfTheEffectList) {
    auto effects = model->effects();
    std::swap(effects[0], effects[1]);
    model->setEffects(effects);
    EXPECT_EQ(model->resolved("shared"), "off");
}

struct VisibilityCase {
    std::optional<std::string> condition;
    bool visible;
};

TEST_F(SettingsModelResolveTest, VisibilityConditions) {
    model->setValues({
        {"style", Value("glass")},
        {"count", Value(5)},
        {"size", Value(12.5)},
        {"flag", Value(true)},
        {"letter", Value("a")},
        {"word", Value("hello world")},
    });
    const std::vector<VisibilityCase> cases{
        // No condition, or nothing left after dropping empty clauses.
        {std::nullopt, true},
        {"", true},
        {"&", true},
        {"&&&", true},
        // "=" and "!=" against a "|" list, exact and case-sensitive.
        {"style=glass", true},
        {"style=sports", false},
        {"style=Glass", false},
        {"style=sports|glass", true},
        {"style=sports||glass|", true},
        {"style=", false},  // an empty list matches nothing
        {"style!=", true},
        {"style!=billiard|planets", true},
        {"style!=planets|glass", false},
        {"count=5", false},  // a stored number reads as "5.0"
        {"count=5.0", true},
        {"flag=on", true},
        {"flag!=on", false},
        // Pieces of the list are not trimmed.
        {"letter=a | b", false},
        {"letter=a|b", true},
        {"word=hello world", true},
        // Spaces and tabs around the clause, the key and the value are trimmed; line breaks are not.
        {"  style = glass\t", true},
        {"\tstyle\t=\tglass", true},
        {"style=glass\n", false},
        // Numeric comparisons.
        {"count>4", true},
        {"count>5", false},
        {"count>=5", true},
        {"count>=5.5", false},
        {"count<6", true},
        {"count<5", false},
        {"count<=5", true},
        {"count<=4.9", false},
        {"size>12.4", true},
        {"size>=1.25e1", true},
        {"size<+13", true},
        {"count>-1", true},
        // Either side not a number: the clause holds.
        {"count>=many", true},
        {"count<", true},
        {"style>3", true},
        {"style<3", true},
        {"count>0x1", true},
        {"count> 6", false},  // trimmed before it is read
        // Not-a-number compares false; out-of-range numbers are infinities.
        {"count>=nan", false},
        {"count<nan", false},
        {"count<1e999", true},
        {"count>-1e999", true},
        {"count>1e999", false},
        // No operator at all.
        {"style", true},
        {"whatever text", true},
        // The first operator of the fixed order found anywhere, at its first occurrence.
        {"style=glass!=x", true},      // "!=": the key is "style=glass", which resolves to ""
        {"count=>5", false},           // "=": the expected value is ">5"
        {"count>=5=6", true},        // ">=": the expected "5=6" is not a number
        {"style=glass=glass", false},  // "=" at its first occurrence: expected "glass=glass"
        // Clauses joined by "&": all must hold; empty clauses are dropped.
        {"style=glass&count>4", true},
        {"style=glass&&count>4", true},
        {"style=glass&&count>5", false},
        {"style=sports&count>4", false},
        {"&style=glass&", true},
        {"style=glass& &count>4", true},  // a blank clause has no operator
        // Keys that are not stored resolve through the declared defaults.
        {"slider>=12", true},
        {"slider>12", false},
        {"toggle=off", true},
        {"segmented=glass", true},
        {"undeclared=", false},
        {"undeclared!=x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model->isVisible(option("subject", Kind::toggle(), c.condition)), c.visible)
            << "condition \"" << c.condition.value_or("<absent>") << "\"";
}

TEST_F(SettingsModelResolveTest, CatalogConditionsFollowTheBallStyle) {
    const auto& rows = Catalog::options();
    auto catalogOption = [&](const std::string& key) { return EffectOption{key, Kind::toggle(), rows.at(key)}; };
    const EffectOption sports = catalogOption("marblesSports");
    const EffectOption count = catalogOption("marblesCount");

    const std::vector<std::tuple<std::string, bool, bool>> cases{
        {"sports", true, true},
        {"glass", false, true},
        {"billiard", false, false},
        {"planets", false, false},
    };
    for (const auto& [style, sportsShown, countShown] : cases) {
        model->setValues({{"marblesStyle", Value(style)}});
        EXPECT_EQ(model->isVisible(sports), sportsShown) << style;
        EXPECT_EQ(model->isVisible(count), countShown) << style;
    }
}

TEST(SettingsModelVisibilityTest, StopsAtTheFirstClauseThatFails) {
    std::vector<std::string> asked;
    auto resolve = [&](const std::string& key) {
        asked.push_back(key);
        return std::string("x");
    };
    EXPECT_FALSE(VisibilityCondition::holds("a=x&b=y&c=x", resolve));
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "b"}));
}

TEST(SettingsModelVisibilityTest, DecimalNumbers) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<std::string, std::optional<double>>> cases{
        {"5", 5.0},       {"-5", -5.0},  {"+5", 5.0},   {"2.5", 2.5},  {".5", 0.5},
        {"5.", 5.0},      {"1e3", 1000}, {"1E-2", 0.01}, {"1e999", inf}, {"-1e999", -inf},
        {"1e-999", 0.0},  {"inf", inf},  {"-infinity", -inf},
        {"", std::nullopt},    {"+", std::nullopt},   {"-", std::nullopt},  {"+-5", std::nullopt},
        {"++5", std::nullopt}, {" 5", std::nullopt},  {"5 ", std::nullopt}, {"0x10", std::nullopt},
        {"5a", std::nullopt},  {"1,5", std::nullopt}, {"e5", std::nullopt}, {"five", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(VisibilityCondition::decimalNumber(text), expected) << text;

    const auto nan = VisibilityCondition::decimalNumber("nan");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

}  // namespace

// Reading option declarations: every kind with its fallbacks, the merge with the catalog, and the
// rule that one malformed declaration leaves the effect without options.
#include "app/foundation/EffectDiscoveryOptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using EffectInfoDiscovery::OptionItems;
using Kind = EffectOption::Kind;

Kind kindOf(const OptionItems& items) {
    auto made = EffectInfoDiscovery::option(items);
    EXPECT_TRUE(made.has_value());
    return made ? made->kind : Kind();
}

struct KindCase {
    const char* what;
    OptionItems items;
    Kind expected;
};

std::string describe(const Kind& kind) {
    return std::visit(
        [](const auto& payload) -> std::string {
            using T = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<T, Kind::Text>) return "text(" + payload.placeholder + ", " + std::to_string(payload.lines) + ")";
            if constexpr (std::is_same_v<T, Kind::Font>) return "font(" + payload.def + ", " + payload.sampleKey + ")";
            if constexpr (std::is_same_v<T, Kind::Slider>)
                return "slider(" + std::to_string(payload.min) + ", " + std::to_string(payload.max) + ", " + std::to_string(payload.def) + ")";
            if constexpr (std::is_same_v<T, Kind::Segmented>) {
                std::string text = "segmented([";
                for (const auto& choice : payload.choices)
                    text += choice.value + "/" + choice.label + "/" + choice.icon.value_or("-") + " ";
                return text + "], " + payload.def + ")";
            }
            return "toggle";
        },
        kind.storage());
}

TEST(EffectDiscoveryOptions, KindsAndTheirFallbacks) {
    using C = EffectOption::Choice;
    const std::vector<KindCase> cases = {
        {"text with everything", {{"key", "k"}, {"type", "text"}, {"default", "Hi"}, {"lines", "3"}}, Kind::text("Hi", 3)},
        {"text without default or lines", {{"key", "k"}, {"type", "text"}}, Kind::text("Hello", 1)},
        {"text with an empty default", {{"key", "k"}, {"type", "text"}, {"default", ""}}, Kind::text("", 1)},
        {"text lines 0", {{"key", "k"}, {"type", "text"}, {"lines", "0"}}, Kind::text("Hello", 1)},
        {"text lines 1", {{"key", "k"}, {"type", "text"}, {"lines", "1"}}, Kind::text("Hello", 1)},
        {"text lines 2", {{"key", "k"}, {"type", "text"}, {"lines", "2"}}, Kind::text("Hello", 2)},
        {"text lines negative", {{"key", "k"}, {"type", "text"}, {"lines", "-4"}}, Kind::text("Hello", 1)},
        {"text lines a fraction", {{"key", "k"}, {"type", "text"}, {"lines", "3.5"}}, Kind::text("Hello", 1)},
        {"text lines with a space", {{"key", "k"}, {"type", "text"}, {"lines", " 3"}}, Kind::text("Hello", 1)},
        {"text lines too large for an integer", {{"key", "k"}, {"type", "text"}, {"lines", "99999999999999999999"}}, Kind::text("Hello", 1)},
        {"slider with everything", {{"key", "k"}, {"type", "slider"}, {"min", "-5"}, {"max", "2.5e2"}, {"default", "+7.5"}}, Kind::slider(-5, 250, 7.5)},
        {"slider without numbers", {{"key", "k"}, {"type", "slider"}}, Kind::slider(0, 100, 50)},
        {"slider min not a number", {{"key", "k"}, {"type", "slider"}, {"min", "low"}, {"max", "10"}}, Kind::slider(0, 10, 50)},
        {"slider max below min is kept", {{"key", "k"}, {"type", "slider"}, {"min", "10"}, {"max", "1"}, {"default", "99"}}, Kind::slider(10, 1, 99)},
        {"slider hexadecimal is not decimal", {{"key", "k"}, {"type", "slider"}, {"max", "0x10"}}, Kind::slider(0, 100, 50)},
        {"segmented with labels and icons", {{"key", "k"}, {"type", "segmented"}, {"choices", "a|b"}, {"labels", "A|B"}, {"icons", "x|y"}, {"default", "b"}},
         Kind::segmented({C{"a", "A", "x"}, C{"b", "B", "y"}}, "b")},
        {"segmented empty pieces dropped, fewer labels and icons", {{"key", "k"}, {"type", "segmented"}, {"choices", "a||b|"}, {"labels", "A"}, {"icons", "|x"}},
         Kind::segmented({C{"a", "A", "x"}, C{"b", "b", std::nullopt}}, "a")},
        {"segmented pieces are not trimmed", {{"key", "k"}, {"type", "segmented"}, {"choices", "a | b"}},
         Kind::segmented({C{"a ", "a ", std::nullopt}, C{" b", " b", std::nullopt}}, "a ")},
        {"segmented without choices", {{"key", "k"}, {"type", "segmented"}}, Kind::segmented({}, "")},
        {"segmented default kept even when not a choice", {{"key", "k"}, {"type", "segmented"}, {"choices", "a"}, {"default", "z"}},
         Kind::segmented({C{"a", "a", std::nullopt}}, "z")},
        {"font choice", {{"key", "k"}, {"type", "segmented"}, {"fonts", "installed"}, {"choices", "Serif|Sans"}, {"sampleKey", "msg"}}, Kind::font("Serif", "msg")},
        {"font choice with default, no sample key", {{"key", "k"}, {"type", "segmented"}, {"fonts", "installed"}, {"default", "Mono"}}, Kind::font("Mono", "")},
        {"fonts other than installed", {{"key", "k"}, {"type", "segmented"}, {"fonts", "Installed"}, {"choices", "a"}},
         Kind::segmented({C{"a", "a", std::nullopt}}, "a")},
        {"fonts installed without type", {{"key", "k"}, {"fonts", "installed"}}, Kind::toggle()},
        {"no type", {{"key", "k"}}, Kind::toggle()},
        {"unknown type", {{"key", "k"}, {"type", "Slider"}}, Kind::toggle()},
    };
    for (const KindCase& c : cases) {
        const Kind kind = kindOf(c.items);
        EXPECT_TRUE(kind == c.expected) << c.what << ": got " << describe(kind) << ", want " << describe(c.expected);
    }
}

// A bound or default that reads as NaN or infinity would give the settings window a slider it
// cannot draw: it counts as not a number and takes the default.
TEST(EffectDiscoveryOptions, NonFiniteSliderNumbersTakeTheDefaults) {
    const std::vector<std::string> nonFinite = {"nan", "NaN", "-nan", "inf", "-inf", "+inf", "INF", "infinity", "-Infinity", "1e999", "-1e400", "nan(1)"};
    for (const std::string& text : nonFinite) {
        const Kind kind = kindOf({{"key", "k"}, {"type", "slider"}, {"min", text}, {"max", text}, {"default", text}});
        const auto* slider = kind.get<Kind::Slider>();
        ASSERT_NE(slider, nullptr) << text;
        EXPECT_EQ(slider->min, 0) << text;
        EXPECT_EQ(slider->max, 100) << text;
        EXPECT_EQ(slider->def, 50) << text;
    }
}

TEST(EffectDiscoveryOptions, DeclarationWithoutKeyGivesNothing) {
    EXPECT_FALSE(EffectInfoDiscovery::option({{"type", "text"}, {"title", "Nameless"}}).has_value());
    EXPECT_TRUE(EffectInfoDiscovery::option({{"key", ""}}).has_value());  // an empty key is still a key
}

TEST(EffectDiscoveryOptions, UnknownKeyTakesTitleAndIconFromTheDeclaration) {
    auto declared = EffectInfoDiscovery::option({{"key", "fixtureKey"}, {"title", "Fixture"}, {"icon", "star"}, {"visibleWhen", "a=b"}});
    ASSERT_TRUE(declared);
    Catalog::OptionMeta expected;
    expected.title = "Fixture";
    expected.icon = "star";
    expected.visibleWhen = "a=b";
    EXPECT_EQ(declared->meta, expected);

    auto bare = EffectInfoDiscovery::option({{"key", "fixtureKey"}});
    ASSERT_TRUE(bare);
    Catalog::OptionMeta keyOnly;
    keyOnly.title = "fixtureKey";
    EXPECT_EQ(bare->meta, keyOnly);
}

TEST(EffectDiscoveryOptions, KnownKeyTakesTheCatalogRowAndOnlyANonEmptyCondition) {
    const Catalog::OptionMeta row = Catalog::options().at("marblesSports");
    ASSERT_EQ(row.visibleWhen, std::optional<std::string>("marblesStyle=sports"));

    struct Case {
        const char* what;
        OptionItems items;
        std::optional<std::string> visibleWhen;
    };
    const std::vector<Case> cases = {
        {"title and icon ignored", {{"key", "marblesSports"}, {"title", "Mine"}, {"icon", "star"}}, row.visibleWhen},
        {"empty condition keeps the row's", {{"key", "marblesSports"}, {"visibleWhen", ""}}, row.visibleWhen},
        {"condition replaces the row's", {{"key", "marblesSports"}, {"visibleWhen", "marblesStyle=glass"}}, "marblesStyle=glass"},
    };
    for (const Case& c : cases) {
        auto made = EffectInfoDiscovery::option(c.items);
        ASSERT_TRUE(made) << c.what;
        Catalog::OptionMeta expected = row;
        expected.visibleWhen = c.visibleWhen;
        EXPECT_EQ(made->meta, expected) << c.what;
    }
    // A row without a condition gets the declared one.
    auto count = EffectInfoDiscovery::option({{"key", "fishCount"}, {"visibleWhen", "fishWaterType=salt"}});
    ASSERT_TRUE(count);
    EXPECT_EQ(count->meta.title, "Number of fish");
    EXPECT_EQ(count->meta.visibleWhen, std::optional<std::string>("fishWaterType=salt"));
}

platform::PlistNode declaration(std::vector<std::pair<std::string, platform::PlistNode>> items) {
    platform::PlistDict dict;
    for (auto& [name, value] : items) dict.set(name, std::move(value));
    return platform::PlistNode(std::move(dict));
}

TEST(EffectDiscoveryOptions, ListKeepsOrderDropsKeylessAndFailsWhole) {
    const platform::PlistNode good1 = declaration({{"key", "first"}, {"type", "text"}});
    const platform::PlistNode keyless = declaration({{"type", "text"}});
    const platform::PlistNode good2 = declaration({{"key", "second"}});

    auto keys = [](const std::vector<EffectOption>& options) {
        std::vector<std::string> result;
        for (const auto& option : options) result.push_back(option.key);
        return result;
    };
    const platform::PlistNode list(platform::PlistArray{good1, keyless, good2});
    EXPECT_EQ(keys(EffectInfoDiscovery::options(&list)), (std::vector<std::string>{"first", "second"}));

    struct Bad {
        const char* what;
        platform::PlistNode element;
    };
    const std::vector<Bad> bad = {
        {"a number value", declaration({{"key", "k"}, {"max", platform::PlistNode(10)}})},
        {"a boolean value", declaration({{"key", "k"}, {"default", platform::PlistNode(true)}})},
        {"a nested list", declaration({{"key", "k"}, {"choices", platform::PlistNode(platform::PlistArray{"a"})}})},
        {"a string element", platform::PlistNode("loose")},
        {"an array element", platform::PlistNode(platform::PlistArray{})},
    };
    for (const Bad& b : bad) {
        const platform::PlistNode withBad(platform::PlistArray{good1, b.element, good2});
        EXPECT_TRUE(EffectInfoDiscovery::options(&withBad).empty()) << b.what;
    }
    const platform::PlistNode notArray(platform::PlistDict{});
    EXPECT_TRUE(EffectInfoDiscovery::options(&notArray).empty());
    EXPECT_TRUE(EffectInfoDiscovery::options(nullptr).empty());
}

TEST(EffectDiscoveryOptions, GroupsFollowFirstOptionsAndDefaultToOptions) {
    EffectInfo info;
    for (const char* key : {"fixtureLoose", "ivySun", "ivyAutumn", "foggyMessage", "ivyShadow", "ivyDensity"})
        info.options.push_back(*EffectInfoDiscovery::option({{"key", key}}));
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    for (const auto& [name, options] : info.groups()) {
        groups.push_back({name, {}});
        for (const auto& option : options) groups.back().second.push_back(option.key);
    }
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"Options", {"fixtureLoose", "foggyMessage"}},
        {"Light", {"ivySun", "ivyShadow"}},
        {"Leaves", {"ivyAutumn", "ivyDensity"}},
    };
    EXPECT_EQ(groups, expected);
    EXPECT_TRUE(EffectInfo{}.groups().empty());
}

}  // namespace

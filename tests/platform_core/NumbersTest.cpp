// Numbers read from text: the whole text must be the number; infinities, NaN, hexadecimal, spaces
// and values beyond the type are not numbers.
#include "platform/core/Numbers.h"

#include <gtest/gtest.h>

#include <optional>

TEST(Numbers, OnlyFiniteDecimalNumbersAndWholeNumbersThatFitCount) {
    const struct {
        const char* text;
        std::optional<double> number;
        std::optional<long long> whole;
    } cases[] = {
        {"2", 2, 2},         {"-3", -3, -3},      {"+4", 4, 4},          {"0.5", 0.5, {}},
        {"1e1", 10, {}},     {"", {}, {}},        {"abc", {}, {}},       {"2s", {}, {}},
        {"inf", {}, {}},     {"-inf", {}, {}},    {"nan", {}, {}},       {"1e999", {}, {}},
        {"0x10", {}, {}},    {" 2", {}, {}},      {"-", {}, {}},
        {"99999999999999999999", 1e20, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::Numbers::finiteDecimal(c.text), c.number) << c.text;
        EXPECT_EQ(platform::Numbers::decimalInteger<long long>(c.text), c.whole) << c.text;
    }
}

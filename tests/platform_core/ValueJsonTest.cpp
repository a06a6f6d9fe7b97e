#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Dictionary;
using platform::Value;
namespace Json = platform::Json;

TEST(Value, KindsStayApart) {
    Value b(true), i(std::int64_t{1}), d(1.0), s("1");
    EXPECT_EQ(b.boolValue(), true);
    EXPECT_FALSE(b.numberValue());
    EXPECT_FALSE(i.boolValue());
    EXPECT_EQ(i.numberValue(), 1.0);
    EXPECT_FALSE(d.integerValue());
    EXPECT_FALSE(s.numberValue());
    EXPECT_NE(Value(std::int64_t{1}), Value(1.0));
}

TEST(Value, DescriptionForms) {
    struct Case { Value value; const char* text; };
    const Case cases[] = {
        {Value("shuffle"), "shuffle"}, {Value(true), "true"}, {Value(false), "false"},
        {Value(std::int64_t{5}), "5"}, {Value(12.5), "12.5"}, {Value(25.0), "25.0"}, {Value(0.1), "0.1"},
        {Value(-3.0), "-3.0"},
        // Everyday magnitudes stay plain; only very large or small ones take an exponent.
        {Value(100000.0), "100000.0"}, {Value(-2000000.0), "-2000000.0"}, {Value(0.0001), "0.0001"},
        {Value(1e15), "1000000000000000.0"}, {Value(0.0), "0.0"}, {Value(1e16), "1e+16"}, {Value(1e20), "1e+20"},
        {Value(0.00001), "1e-05"}, {Value(1.5e-7), "1.5e-07"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.description(), c.text) << c.text;
}

TEST(Json, ParsesObjectsKeepingTypes) {
    auto values = Json::parseObject(R"({"b":true,"i":50,"d":50.0,"s":"x","n":null,"a":[1,2],"o":{"k":1}})");
    ASSERT_TRUE(values);
    EXPECT_EQ(values->at("b"), Value(true));
    EXPECT_TRUE(values->at("i").isInteger());
    EXPECT_TRUE(values->at("d").isDouble());
    EXPECT_EQ(values->at("s"), Value("x"));
    EXPECT_EQ(values->at("n").otherValue()->text, "null");
    EXPECT_EQ(values->at("a").otherValue()->text, "[1,2]");
    EXPECT_EQ(values->at("o").otherValue()->text, R"({"k":1})");
}

TEST(Json, RejectsWhatIsNotAnObject) {
    for (const char* text : {"", "[]", "[1]", "\"x\"", "{", "{\"a\":1", "{\"a\":}", "nul", "{\"a\":\"\xff\"}"})
        EXPECT_FALSE(Json::parseObject(text)) << text;
}

TEST(Json, WritesSortedIndentedAndReadsBack) {
    Dictionary values{{"zeta", Value(std::int64_t{5})}, {"alpha", Value(12.5)}, {"Mid", Value("x/y")},
                      {"flag", Value(false)}, {"whole", Value(25.0)}, {"list", Value(platform::OtherJson{"[1,2]"})}};
    auto text = Json::writeObject(values);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "{\n  \"Mid\": \"x/y\",\n  \"alpha\": 12.5,\n  \"flag\": false,\n  \"list\": [\n    1,\n    2\n  ],\n"
                     "  \"whole\": 25.0,\n  \"zeta\": 5\n}\n");
    EXPECT_EQ(Json::parseObject(*text), values);
}

TEST(Json, RefusesNonFiniteNumbers) {
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(Json::writeObject({{"dim", Value(bad)}}));
        EXPECT_FALSE(Json::writeValue(Value(bad)));
    }
}

TEST(Json, RefusesStringsThatAreNotUtf8) {
    EXPECT_FALSE(Json::writeObject({{"k", Value(std::string("\xff\xfe"))}}));
}

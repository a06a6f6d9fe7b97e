#include "platform/core/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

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

namespace {

std::string nestedArrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST(Json, NestingIsBoundedForReadingAndWriting) {
    // 60,000 arrays inside one member: refused without exhausting the stack.
    EXPECT_FALSE(Json::parseObject("{\"deep\":" + nestedArrays(60000) + "}"));
    EXPECT_FALSE(Json::parseValue(nestedArrays(60000)));

    // The top-level object counts as one level.
    const std::string deepest = nestedArrays(Json::kMaxNestingDepth - 1);
    auto values = Json::parseObject("{\"deep\":" + deepest + "}");
    ASSERT_TRUE(values);
    EXPECT_EQ(values->at("deep").otherValue()->text, deepest);
    auto text = Json::writeObject(*values);
    ASSERT_TRUE(text);
    EXPECT_EQ(Json::parseObject(*text), values);
    EXPECT_FALSE(Json::parseObject("{\"deep\":" + nestedArrays(Json::kMaxNestingDepth) + "}"));
    EXPECT_TRUE(Json::parseValue(nestedArrays(Json::kMaxNestingDepth)));
    EXPECT_FALSE(Json::parseValue(nestedArrays(Json::kMaxNestingDepth + 1)));

    // Text held as OtherJson is checked against the same bound when written.
    const Value tooDeep(platform::OtherJson{nestedArrays(60000)});
    EXPECT_FALSE(Json::writeObject({{"deep", tooDeep}}));
    EXPECT_FALSE(Json::writeValue(tooDeep));
}

TEST(Json, NumbersBeyondSixtyFourBitsAreKeptAsWritten) {
    const std::string digits400 = "1" + std::string(400, '0');
    struct Case { std::string text; Value value; };
    const Case cases[] = {
        {"9223372036854775807", Value(std::int64_t{9223372036854775807})},
        {"-9223372036854775808", Value(std::numeric_limits<std::int64_t>::min())},
        {"-0", Value(std::int64_t{0})},
        {"1.5e3", Value(1500.0)},
        {"9223372036854775808", Value(platform::OtherJson{"9223372036854775808"})},
        {"18446744073709551615", Value(platform::OtherJson{"18446744073709551615"})},
        {"18446744073709551616", Value(platform::OtherJson{"18446744073709551616"})},
        {"-9223372036854775809", Value(platform::OtherJson{"-9223372036854775809"})},
        {digits400, Value(platform::OtherJson{digits400})},
        {"1e400", Value(platform::OtherJson{"1e400"})},
        {"-2.5E+400", Value(platform::OtherJson{"-2.5E+400"})},
    };
    for (const auto& c : cases) {
        auto values = Json::parseObject("{\"n\": " + c.text + "}");
        ASSERT_TRUE(values) << c.text;
        EXPECT_EQ(values->at("n"), c.value) << c.text;
        auto text = Json::writeObject(*values);
        ASSERT_TRUE(text) << c.text;
        EXPECT_EQ(Json::parseObject(*text), values) << c.text;
        EXPECT_EQ(Json::parseValue(c.text), c.value) << c.text;
    }
    EXPECT_EQ(*Json::writeObject({{"n", Value(platform::OtherJson{"18446744073709551616"})}}),
              "{\n  \"n\": 18446744073709551616\n}\n");
}

TEST(Json, ContainersKeepTheirNumbersStringsAndOrder) {
    auto values = Json::parseObject("{\"a\": [ 18446744073709551616, 1.0e2, \"\\u00e9\\n\" ], \"o\": {\"z\": 1, \"b\": null}}");
    ASSERT_TRUE(values);
    EXPECT_EQ(values->at("a").otherValue()->text, R"([18446744073709551616,1.0e2,"\u00e9\n"])");
    EXPECT_EQ(values->at("o").otherValue()->text, R"({"z":1,"b":null})");
    EXPECT_EQ(*Json::writeObject(*values),
              "{\n  \"a\": [\n    18446744073709551616,\n    1.0e2,\n    \"\\u00e9\\n\"\n  ],\n"
              "  \"o\": {\n    \"z\": 1,\n    \"b\": null\n  }\n}\n");
    EXPECT_EQ(*Json::writeValue(values->at("o")), R"({"z":1,"b":null})");
}

TEST(Json, ContainersAreLaidOutAsNlohmannDumpsThem) {
    // Files written before keep their layout: a container with sorted, distinct member names is
    // written as nlohmann's indented dump writes it, moved in by one level.
    for (const char* text : {"[]", "{}", "[[],{}]", R"({"a":[1,{"b":[]}],"c":{"d":"x"}})", "null", "[true,false,-3]"}) {
        std::string shifted;
        for (char c : nlohmann::json::parse(text).dump(2)) shifted += c == '\n' ? std::string("\n  ") : std::string(1, c);
        EXPECT_EQ(Json::writeObject({{"k", Value(platform::OtherJson{text})}}), "{\n  \"k\": " + shifted + "\n}\n") << text;
    }
}

TEST(Json, TheWholeInputMustBeOneJsonText) {
    using namespace std::string_literals;
    const std::string refused[] = {
        "{}\0"s, "{\"a\":1}\0{\"b\":2}"s, "{\"a\":\"x\0y\"}"s, "{\"a\":1}\0"s,  // NUL inside or after
        "{} x", "{}{}", "{\"a\":1}]", "{\"a\":1},", "{\"a\":1 \"b\":2}", "{\"a\" 1}", "{,}", "[1,]", "{\"a\":1,}",
        "01", "1.", ".5", "+1", "-", "1e", "1e+", "tru", "nulll", "'a'",                               // grammar
        "\"\\x\"", "\"\\u12\"", "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"a\tb\"",       // escapes
        "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"", "\"\x80\"",         // UTF-8
        "\xEF\xBB{}", "",
    };
    for (const std::string& text : refused) EXPECT_FALSE(Json::parseValue(text)) << text;

    struct Case { std::string text; Value value; };
    const Case accepted[] = {
        {" \t\r\n{\"a\" : 1 }\n", Value(platform::OtherJson{"{\"a\":1}"})},
        {"\xEF\xBB\xBF\"bom\"", Value("bom")},
        {"\"a\\u0000b\"", Value("a\0b"s)},
        {"\"\\ud83d\\ude00 \\\" \\\\ \\/ \\b\\f\\n\\r\\t\"", Value("\xF0\x9F\x98\x80 \" \\ / \b\f\n\r\t")},
        {"\"\xE2\x82\xAC \xF0\x9F\x98\x80\"", Value("\xE2\x82\xAC \xF0\x9F\x98\x80")},
    };
    for (const auto& c : accepted) EXPECT_EQ(Json::parseValue(c.text), c.value) << c.text;
    EXPECT_EQ(Json::parseObject("{\"a\":1,\"a\":2}")->at("a"), Value(2));  // the last of a repeated name
}

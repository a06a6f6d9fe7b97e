#include "shared/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::OtherJson;
using platform::PlistNode;
using platform::Value;

TEST(PlistValueTest, ScalarsKeepTheirKind) {
    EXPECT_EQ(valueFromPlist(PlistNode(true)), Value(true));
    EXPECT_EQ(valueFromPlist(PlistNode(std::int64_t{-7})), Value(std::int64_t{-7}));
    EXPECT_EQ(valueFromPlist(PlistNode(2.5)), Value(2.5));
    EXPECT_EQ(valueFromPlist(PlistNode(2.0)), Value(2.0));
    EXPECT_EQ(valueFromPlist(PlistNode("text")), Value("text"));
}

TEST(PlistValueTest, OtherNodesBecomeTheirJsonText) {
    platform::PlistDict inner;
    inner.set("b", PlistNode(1));
    inner.set("a", PlistNode(platform::PlistArray{PlistNode(std::nan("")), PlistNode(false)}));

    const std::vector<std::pair<PlistNode, std::string>> cases{
        {PlistNode(platform::PlistDate{0.5}), R"("2001-01-01T00:00:00.500Z")"},
        {PlistNode(platform::PlistDate{-86400}), R"("2000-12-31T00:00:00.000Z")"},
        {PlistNode(platform::PlistData{"abc"}), R"("YWJj")"},
        {PlistNode(platform::PlistUid{3}), R"({"CF$UID":3})"},
        {PlistNode(platform::PlistArray{PlistNode(1), PlistNode("a")}), R"([1,"a"])"},
        {PlistNode(inner), R"({"a":[null,false],"b":1})"},
        {PlistNode(platform::PlistArray{PlistNode("\xff")}), "[\"\xef\xbf\xbd\"]"},
    };
    for (const auto& [node, text] : cases) EXPECT_EQ(valueFromPlist(node), Value(OtherJson{text})) << text;
}

}  // namespace

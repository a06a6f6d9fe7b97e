#include "platform/core/Plist.h"
#include "platform/core/PlistGuard.h"
#include "tests/platform_plist/PlistPrinting.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

PlistNode everyKind() {
    PlistDict nested;
    nested.set("inner", PlistArray{PlistNode(1), PlistNode("two"), PlistNode(PlistDict{})});

    PlistDict root;
    root.set("true", true);
    root.set("false", false);
    root.set("zero", 0);
    root.set("negative", std::int64_t{-42});
    root.set("largest", std::numeric_limits<std::int64_t>::max());
    root.set("smallest", std::numeric_limits<std::int64_t>::min());
    root.set("real", 0.1);
    root.set("huge", 1e300);
    root.set("negativeReal", -2.5);
    root.set("text", "h\xC3\xA9llo <&> \"quoted\" \xF0\x9F\x8C\x8A");
    root.set("emptyText", "");
    root.set("date", PlistDate{694224000.25});  // 2023-01-01 00:00:00.25 UTC
    root.set("earlyDate", PlistDate{-86400.5});
    root.set("data", PlistData{std::string("\0\x01\xFFxyz", 6)});
    root.set("emptyData", PlistData{});
    root.set("uid", PlistUid{42});
    root.set("array", PlistArray{PlistNode(true), PlistNode(3.5), PlistNode(nested)});
    root.set("emptyArray", PlistArray{});
    root.set("dict", nested);
    root.set("emptyDict", PlistDict{});
    return PlistNode(std::move(root));
}

std::vector<std::string> keysOf(const PlistNode& node) {
    std::vector<std::string> keys;
    for (const auto& entry : node.dict()->entries()) keys.push_back(entry.first);
    return keys;
}

PlistNode nestedArrays(std::size_t depth) {
    PlistNode node = PlistArray{};
    for (std::size_t i = 1; i < depth; ++i) node = PlistArray{std::move(node)};
    return node;
}

}  // namespace

TEST(PlistRoundTrip, BinaryKeepsEveryKindExactly) {
    const PlistNode original = everyKind();
    const auto bytes = Plist::write(original, Plist::Format::Binary);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->starts_with("bplist00"));
    const auto back = Plist::parse(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, original);
    EXPECT_EQ(keysOf(*back), keysOf(original));
    EXPECT_TRUE(back->dict()->find("uid")->is<PlistUid>());
    EXPECT_EQ(back->dict()->find("date")->get<PlistDate>()->secondsSince2001, 694224000.25);
    EXPECT_EQ(back->dict()->find("earlyDate")->get<PlistDate>()->secondsSince2001, -86400.5);
}

TEST(PlistRoundTrip, XmlKeepsEveryKindButDateFractions) {
    const PlistNode original = everyKind();
    const auto bytes = Plist::write(original, Plist::Format::Xml);
    ASSERT_TRUE(bytes);
    EXPECT_NE(bytes->find("<date>2023-01-01T00:00:00Z</date>"), std::string::npos);
    const auto back = Plist::parse(*bytes);
    ASSERT_TRUE(back);

    PlistNode expected = everyKind();
    expected.dict()->set("date", PlistDate{694224000});   // the second the moment falls in
    expected.dict()->set("earlyDate", PlistDate{-86401});
    EXPECT_EQ(*back, expected);
    EXPECT_EQ(keysOf(*back), keysOf(original));
    EXPECT_TRUE(back->dict()->find("uid")->is<PlistUid>());
}

TEST(PlistRoundTrip, ScalarRootsInBothFormats) {
    const std::vector<PlistNode> roots = {PlistNode(true), PlistNode(std::int64_t{-7}), PlistNode(2.25),
                                          PlistNode("only text"), PlistNode(PlistData{std::string("\x00\x01", 2)}),
                                          PlistNode(PlistArray{}), PlistNode(std::numeric_limits<double>::infinity()),
                                          PlistNode(-std::numeric_limits<double>::infinity())};
    for (const auto format : {Plist::Format::Binary, Plist::Format::Xml}) {
        for (const PlistNode& root : roots) {
            const auto bytes = Plist::write(root, format);
            ASSERT_TRUE(bytes);
            EXPECT_EQ(Plist::parse(*bytes), root) << *bytes;
        }
    }
}

TEST(PlistRoundTrip, DictionariesKeepFileOrder) {
    PlistDict dict;
    std::vector<std::string> order;
    for (int i = 0; i < 40; ++i) {
        order.push_back("key" + std::to_string((i * 17) % 40));  // neither sorted nor insertion-hashed
        dict.set(order.back(), i);
    }
    for (const auto format : {Plist::Format::Binary, Plist::Format::Xml}) {
        const auto back = Plist::parse(*Plist::write(PlistNode(dict), format));
        ASSERT_TRUE(back);
        EXPECT_EQ(keysOf(*back), order);
    }

    const auto handWritten = Plist::parse(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>z</key><true/><key>a</key><false/>"
        "<key>m</key><date>2001-01-01T00:00:10Z</date></dict></plist>");
    ASSERT_TRUE(handWritten);
    EXPECT_EQ(keysOf(*handWritten), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(handWritten->dict()->find("m")->get<PlistDate>()->secondsSince2001, 10);
}

TEST(PlistDict, SetReplacesInPlaceRemoveDropsAndEqualityIgnoresOrder) {
    PlistDict dict;
    dict.set("a", 1);
    dict.set("b", 2);
    dict.set("a", "one");
    EXPECT_EQ(dict.entries().front().first, "a");
    EXPECT_EQ(dict.find("a")->string(), "one");
    EXPECT_TRUE(dict.remove("a"));
    EXPECT_FALSE(dict.remove("a"));
    EXPECT_EQ(dict.size(), 1u);

    PlistDict forward;
    forward.set("x", 1);
    forward.set("y", 2);
    PlistDict backward;
    backward.set("y", 2);
    backward.set("x", 1);
    EXPECT_EQ(forward, backward);
    backward.set("x", 3);
    EXPECT_FALSE(forward == backward);
}

TEST(PlistNodeAccessors, GiveOnlyTheirOwnKind) {
    EXPECT_EQ(PlistNode(5).number(), 5.0);
    EXPECT_EQ(PlistNode(2.5).number(), 2.5);
    EXPECT_EQ(PlistNode(2.5).integer(), std::nullopt);
    EXPECT_EQ(PlistNode(true).integer(), std::nullopt);
    EXPECT_EQ(PlistNode(1).boolean(), std::nullopt);
    EXPECT_EQ(PlistNode("1").number(), std::nullopt);

    EXPECT_EQ(PlistNode(std::uint64_t{5}), PlistNode(5)) << "an unsigned integer in the int64 range is an int64";
    EXPECT_EQ(PlistNode(std::uint64_t{5}).integer(), 5);
    const PlistNode largest(std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(largest.integer(), std::nullopt);
    EXPECT_EQ(largest.number(), 18446744073709551615.0);
}

TEST(PlistWrite, RefusesWhatCannotBeStoredUnchanged) {
    struct Case {
        const char* name;
        PlistNode tree;
    };
    PlistDict badKey;
    badKey.set("bad\xFFkey", 1);
    const std::vector<Case> cases = {
        {"text with NUL", PlistNode(std::string("a\0b", 3))},
        {"text not UTF-8", PlistNode("caf\xE9")},
        {"UTF-16 surrogate in UTF-8", PlistNode("\xED\xA0\x80")},
        {"key not UTF-8", PlistNode(badKey)},
        {"date not a number", PlistDate{std::nan("")}},
        {"nested too deep", nestedArrays(PlistGuard::kMaxDepth + 1)},
        {"inside an array", PlistArray{PlistNode(1), PlistNode("caf\xE9")}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Plist::write(c.tree, Plist::Format::Binary)) << c.name;
        EXPECT_FALSE(Plist::write(c.tree, Plist::Format::Xml)) << c.name;
    }
}

TEST(PlistWrite, DeepestAllowedNestingRoundTrips) {
    const PlistNode deepest = nestedArrays(PlistGuard::kMaxDepth);
    for (const auto format : {Plist::Format::Binary, Plist::Format::Xml}) {
        const auto bytes = Plist::write(deepest, format);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(Plist::parse(*bytes), deepest);
    }
}

TEST(PlistFile, WritesAtomicallyWithMode0644AndReadsBack) {
    testsupport::ScratchEnvironment scratch;
    const std::string path = scratch.home() + "/store.plist";
    ASSERT_TRUE(Plist::writeFile(path, everyKind(), Plist::Format::Binary));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_EQ(Plist::readFile(path), everyKind());

    EXPECT_FALSE(Plist::readFile(path, 16)) << "larger than the bound";
    EXPECT_FALSE(Plist::readFile(scratch.home() + "/missing.plist"));
    EXPECT_FALSE(Plist::readFile(scratch.home())) << "a folder";
    EXPECT_FALSE(Plist::writeFile(scratch.home() + "/no/such/folder/x.plist", everyKind(), Plist::Format::Xml));
}

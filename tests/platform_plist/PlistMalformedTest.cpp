#include "platform/core/Plist.h"
#include "tests/platform_plist/BinaryPlistBytes.h"
#include "tests/platform_plist/PlistPrinting.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace platform;
using namespace plisttest;

namespace {

// Arrays nested `depth` levels, each holding the next level `width` times (shared, not copied).
std::string nestedBinary(std::size_t depth, int width) {
    std::vector<std::string> objects;
    for (std::size_t level = 0; level < depth; ++level) {
        std::string array(1, static_cast<char>(0xA0 | width));
        for (int i = 0; i < width; ++i) array += ref(level + 1);
        objects.push_back(array);
    }
    objects.push_back("\x09");  // true
    return binaryOf(objects);
}

const std::string kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";

std::string sampleTree() {
    PlistDict dict;
    dict.set("name", "value");
    dict.set("list", PlistArray{PlistNode(1), PlistNode(2.5), PlistNode(PlistData{"abc"})});
    dict.set("when", PlistDate{12.5});
    dict.set("uid", PlistUid{3});
    return *Plist::write(PlistNode(dict), Plist::Format::Binary);
}

}  // namespace

TEST(PlistMalformed, NotPropertyListsGiveNothing) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"white space", "  \n"},
        {"garbage", "hello, world"},
        {"binary magic only", "bplist00"},
        {"binary with zero trailer", "bplist00" + std::string(32, '\0')},
        {"wrong XML root", "<?xml version=\"1.0\"?><root><dict/></root>"},
        {"value without plist element", "<dict><key>a</key><true/></dict>"},
        {"empty plist element", "<plist version=\"1.0\"/>"},
        {"plist element without value", kXmlHead + "</plist>"},
        {"two values", kXmlHead + "<true/><false/></plist>"},
        {"text after the end", kXmlHead + "<true/></plist>junk"},
        {"second root", kXmlHead + "<true/></plist><plist><true/></plist>"},
        {"unclosed dict", kXmlHead + "<dict><key>a</key><integer>1</integer></plist>"},
        {"stray closing tag", kXmlHead + "</array><true/></plist>"},
        {"unterminated comment", kXmlHead + "<!-- <true/></plist>"},
        {"unterminated tag", kXmlHead + "<true</plist>"},
        {"JSON", "{\"a\": 1}"},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(Plist::parse(bytes)) << name;
}

TEST(PlistMalformed, EveryTruncationOfABinaryFileGivesNothing) {
    const std::string whole = sampleTree();
    ASSERT_TRUE(Plist::parse(whole));
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(Plist::parse(std::string_view(whole).substr(0, length))) << length;
}

TEST(PlistMalformed, EveryTruncationOfAnXmlFileGivesNothing) {
    const std::string whole = *Plist::write(*Plist::parse(sampleTree()), Plist::Format::Xml);
    const std::size_t complete = whole.rfind("</plist>") + std::string("</plist>").size();
    for (std::size_t length = 0; length < complete; ++length)
        EXPECT_FALSE(Plist::parse(std::string_view(whole).substr(0, length))) << length;
}

TEST(PlistMalformed, DamagedBinaryBytesNeverCrash) {
    const std::string whole = sampleTree();
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (const unsigned char mask : {0x01, 0x10, 0x80, 0xFF}) {
            std::string damaged = whole;
            damaged[at] = static_cast<char>(damaged[at] ^ mask);
            if (auto tree = Plist::parse(damaged)) Plist::write(*tree, Plist::Format::Xml);
        }
    }
}

TEST(PlistMalformed, HostileNestingAndSharingAreRefused) {
    EXPECT_TRUE(Plist::parse(nestedBinary(10, 1)));
    EXPECT_FALSE(Plist::parse(nestedBinary(100000, 1))) << "nesting that would overflow the stack";
    EXPECT_FALSE(Plist::parse(binaryOf({"\xA1" + ref(0)}))) << "an array holding itself";
    EXPECT_FALSE(Plist::parse(binaryOf({"\xA1" + ref(7)}))) << "a reference past the table";

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Plist::parse(nestedBinary(40, 2))) << "a few hundred bytes naming 2^40 nodes";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    std::string deepXml = kXmlHead;
    for (int i = 0; i < 100000; ++i) deepXml += "<array>";
    for (int i = 0; i < 100000; ++i) deepXml += "</array>";
    deepXml += "</plist>";
    EXPECT_FALSE(Plist::parse(deepXml));
}

TEST(PlistMalformed, ValuesThatCannotBeReadExactlyRefuseTheFile) {
    const std::vector<std::pair<const char*, std::string>> xmlValues = {
        {"integer above 2^64-1", "<integer>18446744073709551616</integer>"},
        {"integer below -2^63", "<integer>-9223372036854775809</integer>"},
        {"integer with junk", "<integer>12abc</integer>"},
        {"empty integer", "<integer/>"},
        {"no such day", "<date>1900-02-29T00:00:00Z</date>"},
        {"date without zone", "<date>2023-01-01T00:00:00</date>"},
        {"date as words", "<date>yesterday</date>"},
        {"real as words", "<real>many</real>"},
        {"data not base64", "<data>ab!d</data>"},
        {"unknown entity", "<string>&bogus;</string>"},
        {"unknown element", "<number>1</number>"},
        {"key outside a dictionary", "<array><key>a</key></array>"},
        {"dictionary value without key", "<dict><true/></dict>"},
        {"text inside an array", "<array>loose</array>"},
    };
    for (const auto& [name, value] : xmlValues) EXPECT_FALSE(Plist::parse(kXmlHead + value + "</plist>")) << name;

    const std::vector<std::pair<const char*, std::string>> binaryObjects = {
        {"128-bit integer beyond 64 bits", "\x14" + bigEndian(1, 8) + bigEndian(0, 8)},
        {"UTF-16 with an unpaired surrogate", std::string("\x61\xD8\x00", 3)},
        {"null object", std::string(1, '\0')},
        {"unknown type", "\x70"},
        {"4-byte date", "\x32" + bigEndian(0, 4)},
    };
    for (const auto& [name, object] : binaryObjects) EXPECT_FALSE(Plist::parse(binaryOf({object}))) << name;
}

TEST(PlistMalformed, XmlTextIsDecodedAsXml) {
    const auto tree = Plist::parse(kXmlHead +
                                   "<array><string>a&lt;&#38;&#x263A;<![CDATA[<raw>]]><!-- gone -->b</string>"
                                   "<data>AAH/\n eHl6</data><integer> 0x1F </integer><real>+1.5e3</real>"
                                   "<dict><key>CF$UID</key><integer>7</integer></dict><string/></array></plist>");
    ASSERT_TRUE(tree);
    const PlistArray expected = {PlistNode("a<&\xE2\x98\xBA<raw>b"), PlistNode(PlistData{std::string("\0\x01\xFFxyz", 6)}),
                                 PlistNode(31), PlistNode(1500.0), PlistNode(PlistUid{7}), PlistNode("")};
    EXPECT_EQ(*tree, PlistNode(expected));
}

// Values beyond 32-bit seconds and the int64 range are read exactly and written back unchanged.
#include "platform/core/Files.h"
#include "platform/core/Plist.h"
#include "platform/core/Preferences.h"
#include "tests/platform_plist/BinaryPlistBytes.h"
#include "tests/platform_plist/PlistPrinting.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QString>

#include <bit>
#include <cstdint>
#include <limits>

using namespace platform;
using namespace plisttest;

namespace {

// A binary property list whose only object is the root: magic, object, one-byte offset table, trailer.
std::string binaryScalar(const std::string& object) {
    const std::string body = "bplist00" + object;
    return body + '\x08' + std::string(6, '\0') + '\x01' + '\x01' + bigEndian(1, 8) + bigEndian(0, 8) +
           bigEndian(body.size(), 8);
}

std::string binaryDate(double secondsSince2001) {
    return binaryScalar("\x33" + bigEndian(std::bit_cast<std::uint64_t>(secondsSince2001), 8));
}

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::uint64_t kUint64Max = std::numeric_limits<std::uint64_t>::max();

// Seconds since 2001 of dates that 32-bit seconds cannot hold, and of the borders of that range.
constexpr double kYear0001 = -63113904000;        // 0001-01-01T00:00:00Z
constexpr double kYear1900 = -3187296000;         // 1900-01-01T00:00:00Z
constexpr double kYear4001 = 63113904000;         // 4001-01-01T00:00:00Z
constexpr double kBeforeUnix32 = -3125790849;     // 1901-12-13T20:45:51Z
constexpr double kAfterUnix32 = 1169176448;       // 2038-01-19T03:14:08Z
constexpr double kBeforeSince2001_32 = -2147483649;  // 1932-12-13T20:45:51Z
constexpr double kAfterSince2001_32 = 2147483648;    // 2069-01-19T03:14:08Z

// An XML document holding one value element as its root, laid out as the writer lays it out.
std::string xmlWithRoot(const std::string& element) {
    std::string document = *Plist::write(PlistNode(true), Plist::Format::Xml);
    document.replace(document.find("<true/>"), 7, element);
    return document;
}

std::string utf16WithMark(const std::string& utf8, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String()) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

}  // namespace

TEST(PlistExactValues, BinaryDatesAndIntegersAtTheEdgesRoundTripByteExactly) {
    struct Case {
        const char* name;
        std::string file;
        PlistNode value;
    };
    const std::vector<Case> cases = {
        {"year 0001", binaryDate(kYear0001), PlistDate{kYear0001}},
        {"1900-01-01", binaryDate(kYear1900), PlistDate{kYear1900}},
        {"1900 with a fraction", binaryDate(kYear1900 - 0.25), PlistDate{kYear1900 - 0.25}},
        {"year 4001", binaryDate(kYear4001), PlistDate{kYear4001}},
        {"before 32-bit Unix time", binaryDate(kBeforeUnix32), PlistDate{kBeforeUnix32}},
        {"after 32-bit Unix time", binaryDate(kAfterUnix32), PlistDate{kAfterUnix32}},
        {"before 32-bit seconds since 2001", binaryDate(kBeforeSince2001_32), PlistDate{kBeforeSince2001_32}},
        {"after 32-bit seconds since 2001", binaryDate(kAfterSince2001_32), PlistDate{kAfterSince2001_32}},
        {"2^63-1", binaryScalar("\x13" + bigEndian(kInt64Max, 8)), kInt64Max},
        {"2^63", binaryScalar("\x14" + bigEndian(0, 8) + bigEndian(std::uint64_t{1} << 63, 8)),
         std::uint64_t{1} << 63},
        {"2^64-1", binaryScalar("\x14" + bigEndian(0, 8) + bigEndian(kUint64Max, 8)), kUint64Max},
        {"-1", binaryScalar("\x13" + bigEndian(kUint64Max, 8)), std::int64_t{-1}},
        {"-2^63", binaryScalar("\x13" + bigEndian(static_cast<std::uint64_t>(kInt64Min), 8)), kInt64Min},
        {"255 in one byte", binaryScalar("\x10\xFF"), 255},
        {"65536 in four bytes", binaryScalar(std::string("\x12\x00\x01\x00\x00", 5)), 65536},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Plist::parse(c.file), c.value) << c.name;
        EXPECT_EQ(Plist::write(c.value, Plist::Format::Binary), c.file) << c.name;
    }
}

TEST(PlistExactValues, XmlDatesAndIntegersAtTheEdgesRoundTripByteExactly) {
    const std::vector<std::pair<std::string, PlistNode>> cases = {
        {"<date>0000-01-01T00:00:00Z</date>", PlistDate{kYear0001 - 366 * 86400}},
        {"<date>0001-01-01T00:00:00Z</date>", PlistDate{kYear0001}},
        {"<date>1900-01-01T00:00:00Z</date>", PlistDate{kYear1900}},
        {"<date>1901-12-13T20:45:51Z</date>", PlistDate{kBeforeUnix32}},
        {"<date>1932-12-13T20:45:51Z</date>", PlistDate{kBeforeSince2001_32}},
        {"<date>2000-02-29T00:00:00Z</date>", PlistDate{-26524800}},
        {"<date>2038-01-19T03:14:08Z</date>", PlistDate{kAfterUnix32}},
        {"<date>2069-01-19T03:14:08Z</date>", PlistDate{kAfterSince2001_32}},
        {"<date>4001-01-01T00:00:00Z</date>", PlistDate{kYear4001}},
        {"<date>9999-12-31T23:59:59Z</date>", PlistDate{252423993599}},
        {"<integer>9223372036854775807</integer>", kInt64Max},
        {"<integer>9223372036854775808</integer>", std::uint64_t{1} << 63},
        {"<integer>18446744073709551615</integer>", kUint64Max},
        {"<integer>-1</integer>", std::int64_t{-1}},
        {"<integer>-9223372036854775808</integer>", kInt64Min},
    };
    for (const auto& [element, value] : cases) {
        const std::string document = xmlWithRoot(element);
        EXPECT_EQ(Plist::parse(document), value) << element;
        EXPECT_EQ(Plist::write(value, Plist::Format::Xml), document) << element;
    }
}

TEST(PlistExactValues, XmlRefusesDatesItCannotWriteThatBinaryKeeps) {
    for (const double seconds : {kYear0001 - 367 * 86400.0, 252423993600.0, 1e300}) {
        EXPECT_FALSE(Plist::write(PlistDate{seconds}, Plist::Format::Xml)) << seconds;
        const auto binary = Plist::write(PlistDate{seconds}, Plist::Format::Binary);
        ASSERT_TRUE(binary) << seconds;
        EXPECT_EQ(Plist::parse(*binary), PlistNode(PlistDate{seconds}));
    }
}

TEST(PlistExactValues, MarkersForExactValuesNeverTouchText) {
    PlistDict dict;
    dict.set("exact-value-marker-0", "exact-value-marker-0");  // the text the XML writer would use
    dict.set("when", PlistDate{kYear1900});
    dict.set("huge", kUint64Max);
    const auto xml = Plist::write(PlistNode(dict), Plist::Format::Xml);
    ASSERT_TRUE(xml);
    EXPECT_EQ(Plist::parse(*xml), PlistNode(dict));
}

TEST(PlistExactValues, Utf16XmlWithByteOrderMarkReads) {
    PlistDict dict;
    dict.set("name", "h\xC3\xA9llo \xF0\x9F\x8C\x8A <&>");
    dict.set("when", PlistDate{kYear1900});
    dict.set("list", PlistArray{PlistNode(1), PlistNode(2.5)});
    std::string utf8 = *Plist::write(PlistNode(dict), Plist::Format::Xml);
    utf8.replace(utf8.find("UTF-8"), 5, "UTF-16");
    for (const bool bigEndian : {false, true}) {
        const std::string utf16 = utf16WithMark(utf8, bigEndian);
        EXPECT_EQ(Plist::parse(utf16), PlistNode(dict)) << (bigEndian ? "big-endian" : "little-endian");
        EXPECT_FALSE(Plist::parse(utf16.substr(0, utf16.size() - 1))) << "an odd number of bytes";
    }
    EXPECT_FALSE(Plist::parse(utf16WithMark(xmlWithRoot("<string>x</string>"), true).insert(60, "\xD8\x00")))
        << "an unpaired surrogate";
}

TEST(PlistExactValues, LargeArraysRoundTripWithWideReferences) {
    PlistArray items;
    for (int i = 0; i < 100000; ++i) items.push_back(i % 3 == 0 ? PlistNode(i) : PlistNode("item " + std::to_string(i)));
    const PlistNode root(std::move(items));
    for (const auto format : {Plist::Format::Binary, Plist::Format::Xml}) {
        const auto bytes = Plist::write(root, format);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(Plist::parse(*bytes), root);
    }
}

TEST(PlistExactValues, RepeatedKeysKeepTheirFirstPlaceAndTakeTheLastValue) {
    for (const int keyCount : {3, 40}) {  // found by a scan, and by a hash map
        std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
        for (int i = 0; i < keyCount; ++i) xml += "<key>k" + std::to_string(i) + "</key><integer>1</integer>";
        xml += "<key>k0</key><integer>2</integer></dict></plist>";
        const auto tree = Plist::parse(xml);
        ASSERT_TRUE(tree) << keyCount;
        EXPECT_EQ(tree->dict()->size(), static_cast<std::size_t>(keyCount));
        EXPECT_EQ(tree->dict()->entries().front(), (std::pair<std::string, PlistNode>("k0", 2)));
    }
}

TEST(PlistExactValues, PreferencesKeepEveryValueThroughReadModifyWrite) {
    testsupport::ScratchEnvironment scratch;
    const std::string domain = "com.example.exact";
    const std::string path = Preferences::domainPath(domain, Preferences::Host::Any);
    PlistDict stored;
    stored.set("distantPast", PlistDate{kYear0001});
    stored.set("distantFuture", PlistDate{kYear4001});
    stored.set("epoch1900", PlistDate{kYear1900});
    stored.set("largest", kUint64Max);
    stored.set("negative", kInt64Min);
    Files::createFolders(path.substr(0, path.rfind('/')));
    ASSERT_TRUE(Plist::writeFile(path, PlistNode(stored), Plist::Format::Binary));

    ASSERT_TRUE(Preferences::setValue("added", PlistNode(true), domain, Preferences::Host::Any));
    stored.set("added", true);
    EXPECT_EQ(Plist::readFile(path), PlistNode(stored));
    const std::string bytes = testsupport::readFile(path);
    EXPECT_NE(bytes.find("\x33" + bigEndian(std::bit_cast<std::uint64_t>(kYear0001), 8)), std::string::npos);
    EXPECT_NE(bytes.find("\x14" + bigEndian(0, 8) + bigEndian(kUint64Max, 8)), std::string::npos);
}

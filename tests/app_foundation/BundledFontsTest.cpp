// Fonts carried by effect bundles: family names read from the files themselves (also when the font
// system refuses a file), registration once per file path, and the names listed once each.
#include "app/foundation/BundledFonts.h"
#include "app/foundation/BundledFontsNames.h"
#include "app/foundation/EffectDiscovery.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/support/ScratchEnvironment.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void put16(std::string& out, unsigned value) {
    out.push_back(char(value >> 8 & 0xFF));
    out.push_back(char(value & 0xFF));
}
void put32(std::string& out, std::uint32_t value) {
    put16(out, value >> 16);
    put16(out, value & 0xFFFF);
}

std::string utf16be(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) put16(out, c);
    return out;
}

struct Name {
    unsigned platform, encoding, language, nameID;
    std::string bytes;
};

// A font file holding only a "name" table: enough for the name reader, refused by the font system.
// `base` is where the font starts inside a collection (table offsets count from the file's start).
std::string fontWithNames(const std::vector<Name>& names, std::uint32_t base = 0) {
    std::string table;
    put16(table, 0);
    put16(table, unsigned(names.size()));
    put16(table, unsigned(6 + 12 * names.size()));
    std::string strings;
    for (const Name& name : names) {
        put16(table, name.platform);
        put16(table, name.encoding);
        put16(table, name.language);
        put16(table, name.nameID);
        put16(table, unsigned(name.bytes.size()));
        put16(table, unsigned(strings.size()));
        strings += name.bytes;
    }
    table += strings;

    std::string font;
    put32(font, 0x00010000);
    put16(font, 1);
    put16(font, 16);
    put16(font, 0);
    put16(font, 0);
    font += "name";
    put32(font, 0);
    put32(font, base + 12 + 16);
    put32(font, std::uint32_t(table.size()));
    return font + table;
}

std::string fontNamed(const std::string& family) {
    return fontWithNames({{3, 1, 0x409, 1, utf16be(QString::fromStdString(family).toStdU16String())}});
}

std::string collection(const std::vector<std::vector<Name>>& fonts) {
    const std::uint32_t header = 12 + 4 * std::uint32_t(fonts.size());
    std::string body;
    std::string file = "ttcf";
    put16(file, 1);
    put16(file, 0);
    put32(file, std::uint32_t(fonts.size()));
    for (const auto& names : fonts) {
        put32(file, header + std::uint32_t(body.size()));
        body += fontWithNames(names, header + std::uint32_t(body.size()));
    }
    return file + body;
}

TEST(BundledFontsNames, FamilyNameFromTheNameTable) {
    const std::string english = utf16be(u"English");
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"Windows English family", fontWithNames({{3, 1, 0x409, 1, english}}), {"English"}},
        {"typographic family wins", fontWithNames({{3, 1, 0x409, 1, english}, {3, 1, 0x409, 16, utf16be(u"Typographic")}}), {"Typographic"}},
        {"empty typographic family is not a name", fontWithNames({{3, 1, 0x409, 16, ""}, {3, 1, 0x409, 1, english}}), {"English"}},
        {"Mac Roman", fontWithNames({{1, 0, 0, 1, "Caf\x8E \xA5 \xDB"}}), {"Caf\xC3\xA9 \xE2\x80\xA2 \xE2\x82\xAC"}},
        {"Windows English before Unicode before other Windows before Mac",
         fontWithNames({{1, 0, 0, 1, "Mac"}, {3, 1, 0x40C, 1, utf16be(u"Fran\u00E7ais")}, {0, 3, 0, 1, utf16be(u"Unicode")},
                        {3, 1, 0x409, 1, english}}),
         {"English"}},
        {"Unicode platform before Mac", fontWithNames({{1, 0, 0, 1, "Mac"}, {0, 4, 0, 1, utf16be(u"\U0001F600 Smile")}}),
         {"\xF0\x9F\x98\x80 Smile"}},
        {"other Windows language before Mac", fontWithNames({{1, 0, 0, 1, "Mac"}, {3, 1, 0x40C, 1, utf16be(u"Fran\u00E7ais")}}),
         {"Fran\xC3\xA7" "ais"}},
        {"Mac English before other Mac languages", fontWithNames({{1, 0, 2, 1, "Deutsch"}, {1, 0, 0, 1, "English"}}), {"English"}},
        {"undecodable encodings are skipped", fontWithNames({{1, 1, 0, 1, "\x82\xA0"}, {3, 2, 0x409, 1, "\x82\xA0"}}), {}},
        {"other names are not families", fontWithNames({{3, 1, 0x409, 4, utf16be(u"Full name")}}), {}},
        {"record beyond the end is skipped",
         [&] {
             std::string file = fontWithNames({{3, 1, 0x409, 1, english}});
             file.resize(file.size() - 1);
             return file;
         }(),
         {}},
        {"collection", collection({{{3, 1, 0x409, 1, utf16be(u"First")}}, {{3, 1, 0x409, 4, english}}, {{1, 0, 0, 1, "Third"}}}),
         {"First", "Third"}},
        {"no name table", std::string("\x00\x01\x00\x00\x00\x00", 6), {}},
        {"not a font", "plain text", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(BundledFonts::familyNames(c.file), c.expected) << c.what;
}

TEST(BundledFontsNames, DamagedFilesGiveFewerNamesNeverAReadPastTheEnd) {
    const std::string whole = collection({{{3, 1, 0x409, 16, utf16be(u"Typographic")}, {1, 0, 0, 1, "Mac"}},
                                          {{0, 3, 0, 1, utf16be(u"Second")}}});
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        // A copy of exactly that length, so that a read past its end is a read past the allocation.
        const std::unique_ptr<char[]> prefix(new char[length ? length : 1]);
        std::copy_n(whole.data(), length, prefix.get());
        EXPECT_LE(BundledFonts::familyNames(std::string_view(prefix.get(), length)).size(), 2u);
    }
    std::mt19937 random(4);
    std::string damaged;
    for (int round = 0; round < 2000; ++round) {
        damaged = whole;
        for (int flips = 0; flips < 4; ++flips) damaged[random() % damaged.size()] = char(random());
        EXPECT_LE(BundledFonts::familyNames(damaged).size(), 3u);
    }
}

TEST(BundledFontsNames, RealFontNamesTheFamilyTheFontSystemReports) {
    if (!platform::Files::isRegularFile(kDejaVuSans)) GTEST_SKIP() << "no DejaVu fonts on this machine";
    const auto bytes = platform::Files::readBounded(kDejaVuSans);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(BundledFonts::familyNames(*bytes), std::vector<std::string>{"DejaVu Sans"});
}

// Fonts registered with the font system by this process, counted over Qt's application-font ids.
int applicationFontCount() {
    int count = 0;
    for (int id = 0; id < 1000; ++id) count += QFontDatabase::applicationFontFamilies(id).isEmpty() ? 0 : 1;
    return count;
}

std::vector<std::string> familiesSince(std::size_t start) {
    const auto& families = BundledFonts::families();
    return {families.begin() + std::ptrdiff_t(std::min(start, families.size())), families.end()};
}

class BundledFontsTest : public ::testing::Test {
protected:
    std::string effectWithFonts(const std::string& name) const {
        const std::string bundle = env.root() + "/" + name + ".effect";
        fs::create_directories(bundle + "/Contents/Resources/Fonts");
        return bundle;
    }
    testsupport::ScratchEnvironment env;
};

TEST_F(BundledFontsTest, RegistersFontFilesAndRecordsNamesAlsoWhenRegistrationFails) {
    const std::string bundle = effectWithFonts("Registration");
    const std::string fonts = bundle + "/Contents/Resources/Fonts/";
    testsupport::writeFile(fonts + "a-upper.TTF", fontNamed("Lumora Test Upper"));
    testsupport::writeFile(fonts + "b-open.otf", fontNamed("Lumora Test Open"));
    testsupport::writeFile(fonts + "c-twice.Otf", fontNamed("Lumora Test Upper"));
    testsupport::writeFile(fonts + "d-notes.txt", fontNamed("Lumora Test Not A Font File"));
    testsupport::writeFile(fonts + "e-nested/inner.ttf", fontNamed("Lumora Test Nested"));
    testsupport::writeFile(fonts + "f-huge.ttf", fontNamed("Lumora Test Huge") + std::string(BundledFonts::kMaxFontBytes, '\0'));
    ASSERT_EQ(::mkfifo((fonts + "g-pipe.ttf").c_str(), 0644), 0);
    const bool haveDejaVu = platform::Files::isRegularFile(kDejaVuSans);
    if (haveDejaVu) fs::copy_file(kDejaVuSans, fonts + "h-DejaVuSans.ttf");

    const std::size_t start = BundledFonts::families().size();
    const int registeredBefore = applicationFontCount();
    BundledFonts::registerFonts(bundle);

    std::vector<std::string> expected = {"Lumora Test Upper", "Lumora Test Open"};
    const auto& all = BundledFonts::families();
    const bool dejaVuListedBefore = std::find(all.begin(), all.begin() + std::ptrdiff_t(start), "DejaVu Sans") != all.begin() + std::ptrdiff_t(start);
    if (haveDejaVu && !dejaVuListedBefore) expected.push_back("DejaVu Sans");
    EXPECT_EQ(familiesSince(start), expected);
    if (haveDejaVu) {
        EXPECT_EQ(applicationFontCount(), registeredBefore + 1);  // the made-up fonts are refused
    }

    // Registered once per path, however often the bundle is seen.
    BundledFonts::registerFonts(bundle);
    EXPECT_EQ(familiesSince(start), expected);
    EXPECT_EQ(applicationFontCount(), registeredBefore + (haveDejaVu ? 1 : 0));
}

TEST_F(BundledFontsTest, SameFontAtAnotherPathRegistersAgainButListsItsFamilyOnce) {
    if (!platform::Files::isRegularFile(kDejaVuSans)) GTEST_SKIP() << "no DejaVu fonts on this machine";
    const std::string first = effectWithFonts("First"), second = effectWithFonts("Second");
    fs::copy_file(kDejaVuSans, first + "/Contents/Resources/Fonts/DejaVuSans.ttf");
    fs::copy_file(kDejaVuSans, second + "/Contents/Resources/Fonts/DejaVuSans.ttf");
    BundledFonts::registerFonts(first);
    const auto listed = BundledFonts::families();
    const int registered = applicationFontCount();
    BundledFonts::registerFonts(second);
    EXPECT_EQ(applicationFontCount(), registered + 1);
    EXPECT_EQ(BundledFonts::families(), listed);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "DejaVu Sans"), 1);
}

TEST_F(BundledFontsTest, DiscoveryRegistersOnlyTheBundlesItAccepts) {
    const std::string saverEffects = env.home() + "/Library/Screen Savers/Lumora.saver/Contents/Resources/Effects";
    const std::string userEffects = env.home() + "/Library/Application Support/NorvaSavers/Effects";
    const fs::path fixtures = fs::path(testsupport::sourceDir()) / "tests/fixtures/effect_infos";
    fs::create_directories(saverEffects);
    fs::create_directories(userEffects);
    fs::copy(fixtures / "DuplicateSecond.effect", saverEffects + "/DuplicateSecond.effect", fs::copy_options::recursive);
    fs::copy(fixtures / "DuplicateFirst.effect", userEffects + "/DuplicateFirst.effect", fs::copy_options::recursive);
    fs::copy(fixtures / "Fonts.effect", userEffects + "/Fonts.effect", fs::copy_options::recursive);
    testsupport::writeFile(saverEffects + "/DuplicateSecond.effect/Contents/Resources/Fonts/winner.ttf", fontNamed("Lumora Test Winner"));
    testsupport::writeFile(userEffects + "/DuplicateFirst.effect/Contents/Resources/Fonts/loser.ttf", fontNamed("Lumora Test Loser"));
    testsupport::writeFile(userEffects + "/Fonts.effect/Contents/Resources/Fonts/own.otf", fontNamed("Lumora Test Own"));

    const std::size_t start = BundledFonts::families().size();
    EXPECT_EQ(installedEffectInfos().size(), 2u);
    EXPECT_EQ(familiesSince(start), (std::vector<std::string>{"Lumora Test Winner", "Lumora Test Own"}));
}

}  // namespace

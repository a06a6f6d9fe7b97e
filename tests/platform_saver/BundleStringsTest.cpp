// Strings files (encodings, the text form, malformed files) and the localised Info.plist lookup
// (the user's languages from the environment, the chosen .lproj folder, fallbacks to Info.plist).
#include "platform/saver/BundleLocalization.h"
#include "platform/saver/BundleStrings.h"

#include "platform/core/Env.h"
#include "tests/support/ScratchEnvironment.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace BundleStrings = platform::BundleStrings;
namespace BundleLocalization = platform::BundleLocalization;
using Table = BundleStrings::Table;
using namespace std::string_literals;

// The UTF-16 bytes of ASCII or BMP text given as UTF-16 code units, with a byte-order mark.
std::string utf16(const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(BundleStrings, ReadsTheTextFormInEveryEncoding) {
    const std::u16string text = u"/* names */\n\"CFBundleDisplayName\" = \"Wellen \u00fcber \U0001F30A\";\n";
    const Table expected{{"CFBundleDisplayName", "Wellen \xC3\xBC" "ber \xF0\x9F\x8C\x8A"}};
    EXPECT_EQ(BundleStrings::parse(utf16(text, false)), expected);
    EXPECT_EQ(BundleStrings::parse(utf16(text, true)), expected);
    const std::string utf8 = "\"CFBundleDisplayName\" = \"Wellen \xC3\xBC" "ber \xF0\x9F\x8C\x8A\";";
    EXPECT_EQ(BundleStrings::parse(utf8), expected);
    EXPECT_EQ(BundleStrings::parse("\xEF\xBB\xBF" + utf8), expected);
}

TEST(BundleStrings, TheTextForm) {
    struct Case { std::string text; Table table; };
    const Case cases[] = {
        {"", {}},
        {"  // only a comment\n/* and\n another */ ", {}},
        {"\"a\"=\"1\";\"b\" = \"2\" ;", {{"a", "1"}, {"b", "2"}}},
        {"CFBundleName = Wellen; key.with-all_of$these+/: = v1.2;", {{"CFBundleName", "Wellen"}, {"key.with-all_of$these+/:", "v1.2"}}},
        {"\"Alone\";", {{"Alone", "Alone"}}},
        {"\"k\" /* between */ = // line\n \"v\";", {{"k", "v"}}},
        {"\"k\" = \"1\"; \"k\" = \"2\";", {{"k", "2"}}},
        {R"("q" = "\"x\" \\ \' \n\t\r \a\b\f\v \q";)", {{"q", "\"x\" \\ ' \n\t\r \a\b\f\v q"}}},
        {R"("u" = "\U00e9\u20AC\UD83D\UDE00";)", {{"u", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"}}},
        {"\"nul\" = \"a\\U0000b\";", {{"nul", "a\0b"s}}},
        {"\"/* not a comment */\" = \"// nor this\";", {{"/* not a comment */", "// nor this"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(BundleStrings::parse(c.text), c.table) << c.text;
}

TEST(BundleStrings, MalformedFilesGiveNothing) {
    const std::string malformed[] = {
        "\"k\" = \"v\"",            // no semicolon
        "\"k\" = ;",                // no value
        "= \"v\";",                 // no key
        "\"k\" \"v\";",             // no equals sign
        "\"k\" = \"v;",             // unterminated string
        "\"k\" = \"v\"; /* open",   // unterminated comment
        "\"k\" = \"v\\",            // escape at the end
        "\"k\" = \"\\U12\";",       // short hex escape
        "\"k\" = \"\\UD800\";",     // lone surrogate
        "k e y = v;",               // space in an unquoted string
        "\"k\" = \"v\";;",          // stray semicolon
        "{ \"k\" = \"v\"; }",       // a dictionary, not a strings file
        "\"k\" = \"\xC3\";",        // invalid UTF-8
        "\xFF\xFE\"\0k"s,           // odd UTF-16 length
        "\xFF\xFE\x00\xD8;\0"s,     // lone surrogate in UTF-16
    };
    for (const std::string& text : malformed) EXPECT_FALSE(BundleStrings::parse(text)) << text;
}

TEST(BundleStrings, ReadsOnlyRegularFilesWithinTheCap) {
    testsupport::ScratchEnvironment scratch;
    const std::string small = scratch.root() + "/small.strings", large = scratch.root() + "/large.strings";
    testsupport::writeFile(small, "a = b;");
    testsupport::writeFile(large, "a = \"" + std::string(BundleStrings::kMaxFileBytes, 'x') + "\";");
    const std::string fifo = scratch.root() + "/fifo.strings";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    EXPECT_EQ(BundleStrings::read(small), (Table{{"a", "b"}}));
    EXPECT_FALSE(BundleStrings::read(large));
    EXPECT_FALSE(BundleStrings::read(fifo));  // refused at once, no wait for a writer
    EXPECT_FALSE(BundleStrings::read(scratch.root()));
    EXPECT_FALSE(BundleStrings::read(scratch.root() + "/missing.strings"));
}

// Sets the four locale variables for the life of the object (nothing = unset).
class ScopedLocale {
public:
    ScopedLocale(std::optional<std::string> language, std::optional<std::string> lcAll,
                 std::optional<std::string> lcMessages, std::optional<std::string> lang) {
        const std::pair<const char*, std::optional<std::string>> values[] = {
            {"LANGUAGE", language}, {"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}};
        for (const auto& [name, value] : values) overrides_.push_back(std::make_unique<platform::Env::ScopedOverride>(name, value));
    }

private:
    std::vector<std::unique_ptr<platform::Env::ScopedOverride>> overrides_;
};

TEST(BundleLocalization, UserLanguagesFollowGettextsOrder) {
    using Languages = std::vector<std::string>;
    const std::nullopt_t unset = std::nullopt;
    struct Case {
        std::optional<std::string> language, lcAll, lcMessages, lang;
        Languages languages;
    };
    const Case cases[] = {
        {unset, unset, unset, "de_DE.UTF-8", {"de_DE", "de"}},
        {unset, unset, "fr_CA.UTF-8@x", "de_DE.UTF-8", {"fr_CA", "fr"}},
        {unset, "pt_BR", "fr_CA", "de_DE", {"pt_BR", "pt"}},
        {"sv:de_AT", unset, unset, "en_US.UTF-8", {"sv", "de_AT", "de"}},
        {"", "", "", "it_IT", {"it_IT", "it"}},  // empty values do not count
        {"de_DE:de:de_CH", unset, unset, "en_US", {"de_DE", "de", "de_CH"}},
        {"sv", unset, unset, "C.UTF-8", {}},      // the C locale ignores LANGUAGE
        {"sv", "POSIX", unset, "de_DE", {}},
        {"sv", unset, unset, unset, {}},
        {unset, unset, unset, unset, {}},
        {"../../x:de/../..:en", unset, unset, "en_US", {"en"}},  // no path pieces
    };
    for (const auto& c : cases) {
        ScopedLocale locale(c.language, c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(BundleLocalization::userLanguages(), c.languages)
            << c.language.value_or("-") << " " << c.lcAll.value_or("-") << " " << c.lcMessages.value_or("-") << " "
            << c.lang.value_or("-");
    }
}

class BundleLocalizationTest : public ::testing::Test {
protected:
    testsupport::ScratchEnvironment scratch;
    const std::string path = scratch.root() + "/Waves.effect";
    const std::string resources = path + "/Contents/Resources";

    void SetUp() override {
        testsupport::writeFile(path + "/Contents/Info.plist",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                               "<key>CFBundleIdentifier</key><string>com.example.waves</string>\n"
                               "<key>CFBundleDisplayName</key><string>Waves</string>\n"
                               "<key>Count</key><integer>3</integer>\n</dict>\n</plist>\n");
        testsupport::writeFile(resources + "/de.lproj/InfoPlist.strings",
                               utf16(u"\"CFBundleDisplayName\" = \"Wellen\";\n\"Count\" = \"drei\";", false));
        testsupport::writeFile(resources + "/en_GB.lproj/InfoPlist.strings", "CFBundleDisplayName = \"Waves (GB)\";");
        testsupport::writeFile(resources + "/fr.lproj/InfoPlist.strings", "\"CFBundleDisplayName\" = \"Vagues\"");
        testsupport::writeFile(resources + "/it.lproj/Other.strings", "\"CFBundleDisplayName\" = \"Onde\";");
    }

    std::optional<std::string> displayNameFor(const std::string& lang) {
        ScopedLocale locale(std::nullopt, std::nullopt, std::nullopt, lang);
        auto bundle = platform::Bundle::at(path);
        if (!bundle) return "no bundle";
        return BundleLocalization::infoString(*bundle, "CFBundleDisplayName");
    }
};

TEST_F(BundleLocalizationTest, TheUsersLanguageFolderWinsOverInfoPlist) {
    struct Case { const char* lang; const char* name; };
    const Case cases[] = {
        {"de_DE.UTF-8", "Wellen"},     // de_DE has no folder: its bare language has
        {"en_GB.UTF-8", "Waves (GB)"},
        {"fr_FR.UTF-8", "Waves"},      // malformed strings file
        {"it_IT.UTF-8", "Waves"},      // a folder without InfoPlist.strings: no later language is tried
        {"es_ES.UTF-8", "Waves"},      // no folder for the language
        {"C", "Waves"},
    };
    for (const auto& c : cases) EXPECT_EQ(displayNameFor(c.lang), c.name) << c.lang;
}

TEST_F(BundleLocalizationTest, TheFirstLanguageWithAFolderIsChosen) {
    ScopedLocale locale("es:it:de", std::nullopt, std::nullopt, "es_ES.UTF-8");
    auto bundle = platform::Bundle::at(path);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(BundleLocalization::localizationFolder(*bundle, BundleLocalization::userLanguages()), resources + "/it.lproj");
    EXPECT_EQ(BundleLocalization::infoString(*bundle, "CFBundleDisplayName"), "Waves");

    ScopedLocale german("es:de", std::nullopt, std::nullopt, "es_ES.UTF-8");
    EXPECT_EQ(BundleLocalization::infoString(*bundle, "CFBundleDisplayName"), "Wellen");
    EXPECT_EQ(BundleLocalization::infoString(*bundle, "Count"), "drei");  // the strings file gives text
    EXPECT_EQ(BundleLocalization::infoString(*bundle, "CFBundleIdentifier"), "com.example.waves");
    EXPECT_EQ(BundleLocalization::infoString(*bundle, "Missing"), std::nullopt);

    ScopedLocale none(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(BundleLocalization::infoString(*bundle, "Count"), std::nullopt);  // Info.plist's is no string
}

}  // namespace

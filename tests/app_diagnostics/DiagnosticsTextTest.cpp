// What the report masks: settings values in log lines, and the user's home folder in any text.
#include "app/diagnostics/Diagnostics.h"

#include "platform/core/Env.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

namespace {

struct ScrubCase {
    const char* line;
    const char* expected;  // nullptr: unchanged
};

TEST(DiagnosticsScrub, MasksFreeTextValuesAndKeepsPlainOnes) {
    const std::string forty(40, 'a');
    const std::string id40 = "com.norvaworks.savers.effect.quicksilver";  // 40 characters
    ASSERT_EQ(id40.size(), 40u);
    const std::string set40 = "t helper set effect=" + id40;
    const std::string set41 = "t helper set effect=" + id40 + "x";
    const ScrubCase cases[] = {
        {"helper set laserMessage=Hello world", "helper set laserMessage=<text, 11 chars>"},
        {set40.c_str(), nullptr},
        {set41.c_str(), "t helper set effect=<text, 41 chars>"},
        {"helper set laserMessage=", nullptr},                       // an empty value stays
        {"helper set tint=#ff00aa", nullptr},                        // "#" and word characters
        {"helper set speed=-1.5", nullptr},                          // "-" and "."
        {"core get genericDesktop -> true", nullptr},
        {"core get genericDesktop -> false", nullptr},
        {"core get laserMessage -> two words", "core get laserMessage -> <text, 9 chars>"},
        {"core get laserMessage -> ~/Pictures/a.png", "core get laserMessage -> <text, 16 chars>"},
        // The first rule holds an allowed value: the "get" part is left alone.
        {"core get laserMessage -> secret text, helper set effect=shuffle", nullptr},
        // The first "=" after the key separates: the value keeps its own "=".
        {"helper set laserMessage=a=b", "helper set laserMessage=<text, 3 chars>"},
        // User-perceived characters: e + combining accent is one, a flag is one.
        {"helper set laserMessage=caf\xC3\xA9 e\xCC\x81 \xF0\x9F\x87\xAB\xF0\x9F\x87\xB7",
         "helper set laserMessage=<text, 8 chars>"},
        // Non-ASCII letters are word characters.
        {"helper set laserMessage=Gr\xC3\xBC\xC3\x9F" "e", nullptr},
        {"helper reset laserMessage,tint", nullptr},
        {"setting laser=on and off", nullptr},  // "set " must stand on its own
        {"no rule here", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Diagnostics::scrub(c.line), c.expected ? c.expected : c.line) << c.line;
    EXPECT_EQ(Diagnostics::scrub("helper set laserMessage=" + forty), "helper set laserMessage=" + forty);
}

TEST(DiagnosticsClean, ShortensTheHomeFolderAndTheUsersFolderOfTheLoginName) {
    platform::Env::ScopedOverride home("HOME", "/home/al/");
    const std::string name = platform::Paths::loginName();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(Diagnostics::clean("/home/al/Library/Screen Savers and /home/al"), "~/Library/Screen Savers and ~");
    EXPECT_EQ(Diagnostics::clean("/Users/" + name + "/Desktop/x.png"), "~/Desktop/x.png");
    EXPECT_EQ(Diagnostics::clean("/Users/" + name), "/Users/" + name);  // only with the separator after it
    EXPECT_EQ(Diagnostics::clean("/opt/lumora"), "/opt/lumora");
    // Bytes that are not UTF-8 around and inside the home folder's name.
    platform::Env::ScopedOverride oddHome("HOME", "/home/\xFF" "al");
    EXPECT_EQ(Diagnostics::clean("\xFE path /home/\xFF" "al/notes \xC3"), "\xFE path ~/notes \xC3");
}

TEST(DiagnosticsClean, ARootHomeReplacesNothing) {
    for (const char* home : {"/", "//"}) {
        platform::Env::ScopedOverride override("HOME", std::string(home));
        EXPECT_EQ(Diagnostics::clean("/usr/share/x /tmp/y"), "/usr/share/x /tmp/y") << '"' << home << '"';
    }
}

}  // namespace

// Bidirectional controls leave names from outside; everything else stays byte for byte.
#include "platform/core/Unicode.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

TEST(Unicode, NamesLoseEveryBidirectionalControlAndNothingElse) {
    struct Case {
        const char* name;
        std::string text;
        std::string clean;
    };
    const Case cases[] = {
        {"right-to-left override", "Effect \u202Elive\u202C.effect", "Effect live.effect"},
        {"every embedding and override", "\u202Aa\u202Bb\u202Cc\u202Dd\u202Ee", "abcde"},
        {"isolates", "\u2066a\u2067b\u2068c\u2069", "abc"},
        {"direction marks", "\u200Ea\u200Fb\u061Cc", "abc"},
        {"neighbours that stay", "\u2065\u202F\u2029\u200D\u061B", "\u2065\u202F\u2029\u200D\u061B"},
        {"letters of right-to-left scripts stay", "\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627",
         "\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627"},
        {"not UTF-8", "\xFF\xE2\x80\xAE\xE2\x80", "\xFF\xE2\x80"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::Unicode::withoutBidiControls(c.text), c.clean);
    }
}

}  // namespace

#include "platform/saver/Autoresizing.h"

#include <gtest/gtest.h>

namespace {

using platform::autoresizedFrame;

struct Case {
    const char* what;
    unsigned mask;
    QRectF frame;
    QSizeF oldSuper;
    QSizeF newSuper;
    QRectF expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class AutoresizedFrame : public testing::TestWithParam<Case> {};

TEST_P(AutoresizedFrame, FollowsTheMask) {
    const Case& c = GetParam();
    const QRectF result = autoresizedFrame(c.frame, c.mask, c.oldSuper, c.newSuper);
    EXPECT_DOUBLE_EQ(result.x(), c.expected.x()) << c.what;
    EXPECT_DOUBLE_EQ(result.y(), c.expected.y()) << c.what;
    EXPECT_DOUBLE_EQ(result.width(), c.expected.width()) << c.what;
    EXPECT_DOUBLE_EQ(result.height(), c.expected.height()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Masks, AutoresizedFrame,
    testing::Values(
        Case{"18 keeps the margins while growing", 18, {10, 20, 380, 260}, {400, 300}, {800, 600}, {10, 20, 780, 560}},
        Case{"18 keeps the margins while shrinking", 18, {0, 0, 1440, 900}, {1440, 900}, {640, 400}, {0, 0, 640, 400}},
        Case{"0 keeps the frame", 0, {10, 20, 100, 50}, {400, 300}, {800, 600}, {10, 20, 100, 50}},
        Case{"width only", 2, {10, 20, 100, 50}, {400, 300}, {500, 600}, {10, 20, 200, 50}},
        Case{"both margins share in proportion", 1 | 4, {50, 0, 200, 300}, {400, 300}, {600, 300}, {100, 0, 200, 300}},
        Case{"max margins only: the frame stays at the min side", 4 | 32, {10, 20, 100, 50}, {400, 300}, {800, 600}, {10, 20, 100, 50}},
        Case{"min y margin moves the view down", 8, {0, 20, 100, 50}, {400, 300}, {400, 400}, {0, 120, 100, 50}},
        Case{"zero lengths share evenly", 2 | 16, {0, 0, 0, 0}, {0, 0}, {300, 200}, {0, 0, 300, 200}},
        Case{"the size never goes below zero", 18, {0, 0, 100, 100}, {400, 300}, {100, 50}, {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

}  // namespace

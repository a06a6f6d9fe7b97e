// The areas the sample effects ask to repaint: a ring's few bands leave its hole out and cover its
// stroke, and coarsening keeps every pixel covered in at most the rectangles allowed, merging the
// rectangles that cost the least extra area first.
#include "effects/common/Footprint.h"

#include <gtest/gtest.h>

#include <QRegion>

#include <string>
#include <vector>

namespace {

QRegion unionOf(const std::vector<QRect>& rects) {
    QRegion region;
    for (const QRect& rect : rects) region += rect;
    return region;
}

struct CoarsenCase {
    const char* name;
    std::vector<QRect> rects;
    std::size_t most;
    std::vector<QRect> expected;  // in any order
};

class CoarsenTest : public ::testing::TestWithParam<CoarsenCase> {};

TEST_P(CoarsenTest, CoversEverythingInAtMostTheRectanglesAllowed) {
    const CoarsenCase& c = GetParam();
    const std::vector<QRect> result = coarsened(c.rects, c.most);
    EXPECT_EQ(unionOf(result) | unionOf(c.rects), unionOf(result)) << "a pixel of the input is left out";
    EXPECT_EQ(unionOf(result), unionOf(c.expected));
    EXPECT_EQ(result.size(), c.expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoarsenTest,
    ::testing::Values(
        CoarsenCase{"NothingStaysNothing", {}, 4, {}},
        CoarsenCase{"EmptyRectanglesAreDropped", {QRect(5, 5, 0, 9), QRect(0, 0, 4, 4)}, 4, {QRect(0, 0, 4, 4)}},
        CoarsenCase{"FewEnoughAreKeptAsTheyAre", {QRect(0, 0, 4, 4), QRect(100, 100, 4, 4)}, 2,
                    {QRect(0, 0, 4, 4), QRect(100, 100, 4, 4)}},
        // The two overlapping streaks merge before the far one joins anything.
        CoarsenCase{"OverlappingMergeFirst",
                    {QRect(0, 0, 4, 50), QRect(900, 0, 4, 50), QRect(0, 10, 4, 50)}, 2,
                    {QRect(0, 0, 4, 60), QRect(900, 0, 4, 50)}},
        // Neighbours close in grow the area less than far ones.
        CoarsenCase{"NearestNeighboursMergeBeforeFarOnes",
                    {QRect(0, 0, 10, 10), QRect(12, 0, 10, 10), QRect(500, 500, 10, 10), QRect(500, 512, 10, 10)}, 2,
                    {QRect(0, 0, 22, 10), QRect(500, 500, 10, 22)}},
        CoarsenCase{"AtLeastOneIsKept", {QRect(0, 0, 2, 2), QRect(8, 8, 2, 2)}, 0, {QRect(0, 0, 10, 10)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RingFootprint, CoversTheStrokeInFourBandsAndLeavesTheHoleOut) {
    const QPointF centre(400, 300);
    const Footprint ring = ringFootprint(centre, 190, 210);
    ASSERT_EQ(ring.area.size(), 4u);
    const QRegion area = unionOf(ring.area);
    // Every pixel the stroke (and its antialiased edge) touches is inside.
    for (int degree = 0; degree < 360; ++degree)
        for (const double radius : {189.0, 200.0, 211.0}) {
            const double angle = degree * 3.14159265358979 / 180;
            const QPoint pixel(int(std::floor(centre.x() + radius * std::cos(angle))),
                               int(std::floor(centre.y() + radius * std::sin(angle))));
            EXPECT_TRUE(area.contains(pixel)) << degree << " degrees at radius " << radius;
        }
    EXPECT_FALSE(area.contains(centre.toPoint())) << "the middle of the hole is not repainted";
    EXPECT_FALSE(area.contains(QPoint(400 + 120, 300 - 120)));
    // A ring too thin to have a square in its hole is its box.
    EXPECT_EQ(ringFootprint(centre, 1, 4).area.size(), 1u);
}

}  // namespace

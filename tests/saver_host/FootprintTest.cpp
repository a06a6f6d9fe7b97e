// The areas the sample effects ask to repaint: a ring's runs leave its hole out and cover its
// stroke, and the row cover keeps every pixel inside the view covered in whole grid rows, with the
// runs of a row joined and rows alike made one band.
#include "effects/common/Footprint.h"

#include <gtest/gtest.h>

#include <QRegion>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kRow = kCoverRowHeight;

QRegion unionOf(const std::vector<QRect>& rects) {
    QRegion region;
    for (const QRect& rect : rects) region += rect;
    return region;
}

std::vector<QRect> rectsOf(const QRegion& region) { return {region.begin(), region.end()}; }

struct CoverCase {
    const char* name;
    std::vector<QRect> rects;
    std::vector<QRect> expected;  // the region's rectangles, in order
};

class RowCoverTest : public ::testing::TestWithParam<CoverCase> {};

const QRect kBounds(0, 0, 400, 5 * kRow + 10);

TEST_P(RowCoverTest, CoversEveryPixelInsideInWholeRows) {
    const CoverCase& c = GetParam();
    const QRegion cover = rowCover(c.rects, kBounds);
    EXPECT_EQ(rectsOf(cover), c.expected);
    EXPECT_EQ((unionOf(c.rects) & kBounds) - cover, QRegion()) << "a pixel of the input is left out";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowCoverTest,
    ::testing::Values(
        CoverCase{"NothingStaysNothing", {}, {}},
        CoverCase{"EmptyAndOutsideAreDropped", {QRect(5, 5, 0, 9), QRect(500, 0, 10, 10), QRect(0, -30, 10, 10)}, {}},
        CoverCase{"ARectangleTakesItsWholeRows", {QRect(10, kRow - 2, 5, 4)}, {QRect(10, 0, 5, 2 * kRow)}},
        CoverCase{"RowsAreCutAtTheView", {QRect(-20, 5 * kRow + 2, 30, 50)}, {QRect(0, 5 * kRow, 10, 10)}},
        CoverCase{"OverlappingAndTouchingRunsJoin",
                  {QRect(0, 0, 10, 5), QRect(10, 3, 10, 5), QRect(5, 1, 2, 2), QRect(40, 0, 5, 5)},
                  {QRect(0, 0, 20, kRow), QRect(40, 0, 5, kRow)}},
        // Rows with different runs stay apart; a row like the one above joins its band.
        CoverCase{"AlikeRowsMakeOneBand",
                  {QRect(0, 0, 10, 2 * kRow), QRect(50, 0, 10, 3 * kRow), QRect(0, 3 * kRow, 10, 1)},
                  {QRect(0, 0, 10, 2 * kRow), QRect(50, 0, 10, 2 * kRow), QRect(50, 2 * kRow, 10, kRow),
                   QRect(0, 3 * kRow, 10, kRow)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RingFootprint, CoversTheStrokeAndLeavesTheHoleOut) {
    const QPointF centre(400, 300);
    const Footprint ring = ringFootprint(centre, 190, 210);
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
    EXPECT_FALSE(area.contains(QPoint(400 + 170, 300))) << "nor its sides";
    long long covered = 0;
    for (const QRect& rect : area) covered += static_cast<long long>(rect.width()) * rect.height();
    EXPECT_LT(covered, 424 * 424 / 2) << "well under the ring's box: " << covered;
    // A ring with no hole to speak of is one run per row.
    for (const QRect& run : ringFootprint(centre, 1, 4).area) EXPECT_EQ(run.width(), 12) << "4 and the margin each side";
}

}  // namespace

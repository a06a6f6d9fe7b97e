#include "platform/gui/PaintBands.h"

#include "tests/platform_gui/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PaintBands, CutARectangleFromItsTopIntoBandsOfAtMost64DeviceRows) {
    struct Case {
        const char* label;
        QRect rect;
        double ratio;
        std::vector<int> heights;  // of the bands, from the top
    };
    const Case cases[] = {
        {"shorter than a band", {5, 7, 30, 40}, 1, {40}},
        {"exactly a band", {0, 0, 30, 64}, 1, {64}},
        {"a remainder at the bottom", {0, 10, 30, 200}, 1, {64, 64, 64, 8}},
        {"twice the pixels per point", {0, 0, 30, 100}, 2, {32, 32, 32, 4}},
        {"a fractional ratio rounds the band down", {0, 0, 30, 90}, 1.5, {42, 42, 6}},
        {"a ratio below one keeps 64 rows", {0, 0, 30, 70}, 0.5, {64, 6}},
        {"empty", {0, 0, 30, 0}, 1, {}},
        {"no width", {0, 0, 0, 30}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<QRect> bands = platform::paintBands(c.rect, c.ratio);
        std::vector<int> heights;
        int nextTop = c.rect.top();
        for (const QRect& band : bands) {
            heights.push_back(band.height());
            EXPECT_EQ(band.top(), nextTop) << "bands follow each other with no gap or overlap";
            EXPECT_EQ(band.left(), c.rect.left());
            EXPECT_EQ(band.width(), c.rect.width());
            nextTop = band.bottom() + 1;
        }
        EXPECT_EQ(heights, c.heights);
    }
}

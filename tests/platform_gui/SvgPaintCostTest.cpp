#include "platform/gui/SvgPaintCost.h"

#include <gtest/gtest.h>

#include <QSvgRenderer>

#include <string>

using platform::SvgPaintCost::isAffordable;
using platform::SvgPaintCost::kMaxLayers;
using platform::SvgPaintCost::kPixelsPerShape;
using platform::SvgPaintCost::paintedPixels;

namespace {

// A 100 x 100 document.
QByteArray svg(const std::string& body) {
    return QByteArray::fromStdString(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)" + body +
                                     "</svg>");
}

std::string fullRects(int count) {
    std::string body;
    for (int i = 0; i < count; ++i) body += R"(<rect width="100" height="100" fill="#3366cc" fill-opacity="0.3"/>)";
    return body;
}

}  // namespace

TEST(SvgPaintCost, CountsThePixelsEachShapeCoversOnTheDevice) {
    struct Case {
        const char* name;
        std::string body;
        QSize size;
        std::int64_t pixels;
    };
    const Case cases[] = {
        {"nothing drawn", "", {100, 100}, 0},
        {"a quarter of the document", R"(<rect width="50" height="50"/>)", {100, 100}, 2'500 + kPixelsPerShape},
        {"drawn at twice the size", R"(<rect width="50" height="50"/>)", {200, 200}, 10'000 + kPixelsPerShape},
        {"scaled by a group", R"~(<g transform="scale(0.5)"><rect width="50" height="50"/></g>)~", {100, 100},
         625 + kPixelsPerShape},
        {"half outside the document", R"(<rect x="50" width="100" height="10"/>)", {100, 100}, 500 + kPixelsPerShape},
        {"wholly outside", R"(<rect x="-500" width="100" height="100"/>)", {100, 100}, kPixelsPerShape},
        // Qt draws the outline apart from the (empty) fill: the outline's box is widened by the pen.
        {"a stroke widens its box", R"(<rect x="10" y="10" width="10" height="10" fill="none" stroke="red" stroke-width="4"/>)",
         {100, 100}, 10 * 10 + 14 * 14 + 2 * kPixelsPerShape},
        {"three stacked layers", fullRects(3), {100, 100}, 3 * (10'000 + kPixelsPerShape)},
    };
    for (const Case& c : cases) {
        QSvgRenderer renderer(svg(c.body));
        ASSERT_TRUE(renderer.isValid()) << c.name;
        EXPECT_EQ(paintedPixels(renderer, c.size), c.pixels) << c.name;
    }
}

TEST(SvgPaintCost, ManyLayersOverTheWholePictureAreTooCostly) {
    // At 1024 x 1024 each full layer counts 1024 * 1024 pixels and one shape.
    const int fitting = int(kMaxLayers * 1024 * 1024 / (1024 * 1024 + kPixelsPerShape));
    QSvgRenderer within(svg(fullRects(fitting)));
    QSvgRenderer beyond(svg(fullRects(fitting + 1)));
    EXPECT_TRUE(isAffordable(within, {1024, 1024}));
    EXPECT_FALSE(isAffordable(beyond, {1024, 1024}));
    // A small picture gets the budget of a 1024 x 1024 one.
    EXPECT_TRUE(isAffordable(within, {10, 10}));
}

// Every symbol the catalog names must be drawable by the app's own symbol table.
#include "app/foundation/Catalog.h"
#include "platform/symbols/Symbols.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using platform::Symbols::has;

std::set<std::string> catalogSymbols() {
    std::set<std::string> names{"sparkles"};  // the fallback of effect discovery
    for (const auto& [key, meta] : Catalog::options()) names.insert(meta.icon);
    for (const auto& [id, icon] : Catalog::effectIcons()) names.insert(icon);
    for (const auto& [group, icon] : Catalog::groupIcons()) names.insert(icon);
    return names;
}

// Pixels that are at least half covered, and whether every fully covered one has the given colour.
int coveredPixels(const QImage& image, QColor expected, bool* allExpected) {
    int covered = 0;
    *allExpected = true;
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const QColor pixel = plain.pixelColor(x, y);
            if (pixel.alpha() < 128) continue;
            ++covered;
            if (pixel.alpha() == 255 && pixel.rgb() != expected.rgb()) *allExpected = false;
        }
    return covered;
}

TEST(CatalogSymbolsTest, EverySymbolOfTheCatalogIsDrawable) {
    for (const auto& name : catalogSymbols()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(has(name));
        EXPECT_EQ(Catalog::symbol(name, "?"), name);
    }
}

TEST(CatalogSymbolsTest, EverySymbolOfTheTableRendersInTheGivenColour) {
    ASSERT_FALSE(platform::Symbols::names().empty());
    const QColor tint(20, 90, 200);
    for (const auto& name : platform::Symbols::names()) {
        SCOPED_TRACE(name);
        const QImage drawn = platform::Symbols::image(name, QSize(48, 48), tint);
        ASSERT_FALSE(drawn.isNull());
        EXPECT_EQ(drawn.size(), QSize(48, 48));
        bool allTinted = false;
        EXPECT_GT(coveredPixels(drawn, tint, &allTinted), 20);
        EXPECT_TRUE(allTinted);
    }
}

TEST(CatalogSymbolsTest, IconsDrawAtAnySize) {
    const QIcon icon = platform::Symbols::icon("fish");
    ASSERT_FALSE(icon.isNull());
    for (int side : {16, 64}) {
        const QImage drawn = icon.pixmap(side, side).toImage();
        EXPECT_EQ(drawn.size(), QSize(side, side));
        bool ignored = false;
        EXPECT_GT(coveredPixels(drawn, Qt::black, &ignored), 0) << side;
    }
}

TEST(CatalogSymbolsTest, UnknownNamesDrawNothing) {
    for (const std::string name : {"", "no.such.symbol", "../symbols/fish", "fish.svg", "FISH"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(has(name));
        EXPECT_TRUE(platform::Symbols::image(name, QSize(24, 24)).isNull());
        EXPECT_TRUE(platform::Symbols::icon(name).isNull());
    }
    EXPECT_TRUE(platform::Symbols::image("fish", QSize(0, 24)).isNull());
}

}  // namespace

// The menu-bar item's symbol as each source of the panel's look draws it, on a dark (#202020) and a
// light (#F0F0F0) panel: a picture for a reader (build/test-pictures/menu-bar-icon-panels.png), and
// the symbol's strokes at the tray's size reach 3:1 on the panels each source stands for.
#include "app/foundation/Catalog.h"
#include "platform/core/Files.h"
#include "platform/gui/PanelLook.h"
#include "platform/gui/TemplateIcon.h"
#include "platform/symbols/Symbols.h"
#include "tests/support/ColourContrast.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

namespace {

using platform::PanelLook;

constexpr int kIconSize = 22;
const QSize kTile(64, 40);

using testsupport::contrast;

TEST(MenuBarIconPicture, TheSymbolReadsOnThePanelOfEachSource) {
    const QColor dark(0x20, 0x20, 0x20);
    const QColor light(0xF0, 0xF0, 0xF0);
    struct Case {
        const char* name;
        PanelLook::Facts facts;
        std::vector<QColor> panels;  // the panels the source stands for
    };
    const std::vector<Case> cases{
        {"tray: light foreground", {QColor(0xDC, 0xDC, 0xDC), std::nullopt}, {dark}},
        {"tray: dark foreground", {QColor(0x2E, 0x34, 0x36), std::nullopt}, {light}},
        {"desktop prefers dark", {std::nullopt, true}, {dark}},
        {"desktop prefers light", {std::nullopt, false}, {light}},
        {"nothing known", {std::nullopt, std::nullopt}, {dark, light}},
    };
    const QIcon symbol = platform::Symbols::icon(Catalog::symbol("sparkles.tv", "display"));
    ASSERT_FALSE(symbol.isNull());

    QImage picture(kTile.width() * static_cast<int>(cases.size()), kTile.height() * 2, QImage::Format_ARGB32);
    QPainter painter(&picture);
    for (std::size_t column = 0; column < cases.size(); ++column) {
        const Case& c = cases[column];
        const QColor colour = PanelLook::templateColour(c.facts);
        const QImage icon = platform::tintedTemplate(symbol, colour)
                                .pixmap(QSize(kIconSize, kIconSize))
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
        int strokes = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) strokes += qAlpha(icon.pixel(x, y)) == 255;
        EXPECT_GT(strokes, 20) << c.name << ": the symbol has solid strokes at the tray's size";
        for (const QColor& panel : c.panels)
            EXPECT_GE(contrast(colour, panel), 3.0) << c.name << " on " << panel.name().toStdString();

        for (int row = 0; row < 2; ++row) {
            const QRect tile(QPoint(static_cast<int>(column) * kTile.width(), row * kTile.height()), kTile);
            painter.fillRect(tile, row == 0 ? dark : light);
            painter.drawImage(tile.center() - QPoint(kIconSize / 2 - 1, kIconSize / 2 - 1), icon);
        }
    }
    painter.end();
    const std::string folder = testsupport::buildDir() + "/test-pictures";
    platform::Files::createFolders(folder);
    EXPECT_TRUE(picture.save(QString::fromStdString(folder + "/menu-bar-icon-panels.png")));
}

}  // namespace

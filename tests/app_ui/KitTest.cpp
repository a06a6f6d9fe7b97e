#include "app/ui/IconLabel.h"
#include "app/ui/Palette.h"
#include "app/ui/RoundedPanel.h"
#include "app/ui/StatusStepRow.h"
#include "app/ui/Typography.h"
#include "app/ui/ValuePill.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>

namespace {

// The colours of a widget drawn on a transparent ground.
QImage render(QWidget& widget, QSize size) {
    widget.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// How many pixels are close to the colour (alpha ignored: symbols are antialiased).
int pixelsNear(const QImage& image, QRect area, const QColor& wanted) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.alpha() > 200 && std::abs(c.red() - wanted.red()) < 8 && std::abs(c.green() - wanted.green()) < 8 &&
                std::abs(c.blue() - wanted.blue()) < 8)
                ++count;
        }
    }
    return count;
}

}  // namespace

TEST(Kit, TextStylesAreFixedPixelSizes) {
    struct Case {
        ui::TextStyle style;
        int pixels;
        QFont::Weight weight;
    };
    for (const Case& c : {Case{ui::TextStyle::title, 22, QFont::Normal}, Case{ui::TextStyle::headline, 13, QFont::DemiBold},
                          Case{ui::TextStyle::callout, 12, QFont::Normal}, Case{ui::TextStyle::caption, 10, QFont::Normal}}) {
        const QFont font = ui::font(c.style);
        EXPECT_EQ(font.pixelSize(), c.pixels);
        EXPECT_EQ(font.pointSize(), -1) << "a pixel size, not a point size";
        EXPECT_EQ(font.weight(), c.weight);
    }
}

TEST(Kit, OpacityScalesTheRolesOwnAlpha) {
    EXPECT_NEAR(ui::color(ui::ColorRole::green, 0.25).alphaF(), 0.25f, 0.002f);
    const float secondary = ui::color(ui::ColorRole::secondary).alphaF();
    EXPECT_LT(secondary, ui::color(ui::ColorRole::primary).alphaF());
    EXPECT_NEAR(ui::color(ui::ColorRole::secondary, 0.5).alphaF(), secondary * 0.5f, 0.01f);
    EXPECT_EQ(ui::color(ui::ColorRole::accent, 7.0).alphaF(), 1.0f) << "opacity is capped at 1";
}

TEST(Kit, StepRowShowsTheCheckWhenDoneElseTheCircleWhenNeutralElseItsOwnSymbol) {
    struct Case {
        bool ok;
        bool neutral;
        const char* shown;
    };
    ui::StatusStepRow row("power", "Open at login");
    for (const Case& c : {Case{false, false, "power"}, Case{false, true, "circle"}, Case{true, true, "checkmark.circle.fill"},
                          Case{true, false, "checkmark.circle.fill"}}) {
        row.setOk(c.ok);
        row.setNeutral(c.neutral);
        EXPECT_EQ(row.shownSymbol(), c.shown) << c.ok << c.neutral;
    }
}

TEST(Kit, StepRowDrawsTheDoneMarkGreenAndOtherwiseInTheAccentColour) {
    ui::StatusStepRow row("sparkles.tv", "Screen saver");
    row.setDetail("A detail long enough to wrap onto a second line when the row is narrow enough for it.");
    const QRect symbolBox(0, 0, 26, 22);

    QImage drawn = render(row, QSize(300, 120));
    EXPECT_EQ(pixelsNear(drawn, symbolBox, ui::color(ui::ColorRole::green)), 0);
    EXPECT_GT(pixelsNear(drawn, symbolBox, ui::color(ui::ColorRole::accent)), 10);

    row.setOk(true);
    drawn = render(row, QSize(300, 120));
    EXPECT_GT(pixelsNear(drawn, symbolBox, ui::color(ui::ColorRole::green)), 40);
    EXPECT_EQ(pixelsNear(drawn, symbolBox, ui::color(ui::ColorRole::accent)), 0);

    // The detail is never cut short: the row grows to show every line.
    const QLabel* detail = row.findChildren<QLabel*>().back();
    EXPECT_TRUE(detail->wordWrap());
    EXPECT_GT(row.heightForWidth(200), row.heightForWidth(600));
}

TEST(Kit, IconLabelTintsSymbolAndText) {
    ui::IconLabel label("exclamationmark.triangle.fill", "Something went wrong");
    label.setColor(ui::ColorRole::orange);
    const QImage drawn = render(label, QSize(240, 24));
    EXPECT_GT(pixelsNear(drawn, QRect(0, 0, 16, 16), ui::color(ui::ColorRole::orange)), 20);
    EXPECT_GT(pixelsNear(drawn, QRect(20, 0, 200, 24), ui::color(ui::ColorRole::orange)), 5);
}

TEST(Kit, RoundedPanelFillsInsideItsCornersAndOutlinesTheEdge) {
    ui::RoundedPanel panel(8, ui::PanelFill{ui::ColorRole::purple, 1.0}, ui::PanelBorder{ui::ColorRole::orange, 1.0, 2});
    const QImage drawn = render(panel, QSize(60, 40));
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0) << "the corner lies outside the rounded shape";
    EXPECT_EQ(pixelsNear(drawn, QRect(30, 20, 1, 1), ui::color(ui::ColorRole::purple)), 1);
    EXPECT_EQ(pixelsNear(drawn, QRect(30, 0, 1, 1), ui::color(ui::ColorRole::orange)), 1);
}

TEST(Kit, ARoundedPanelRepaintedInsideMatchesItsWholePaint) {
    ui::RoundedPanel panel(8, ui::PanelFill{ui::ColorRole::purple, 0.3}, ui::PanelBorder{ui::ColorRole::orange, 1.0, 2});
    const QImage whole = render(panel, QSize(120, 80));
    // The part a child's repaint asks for, well inside the corners and the border.
    const QRect inside(30, 20, 40, 30);
    QImage part(QSize(120, 80), QImage::Format_ARGB32_Premultiplied);
    part.fill(Qt::transparent);
    panel.render(&part, inside.topLeft(), QRegion(inside), QWidget::DrawChildren);
    EXPECT_EQ(part.copy(inside), whole.copy(inside));
}

TEST(Kit, APillFittedToItsWidestTextKeepsItsSizeAndLaysNothingOut) {
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* pill = new ui::ValuePill(QStringLiteral("0%"));
    pill->fitWidestText(QStringLiteral("100%"));
    layout->addWidget(pill);
    row.show();
    QApplication::processEvents();
    const QSize fitted = pill->size();
    EXPECT_GE(fitted.width(), pill->fontMetrics().horizontalAdvance(QStringLiteral("100%")));

    struct LayoutRequests : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::LayoutRequest) ++count;
            return false;
        }
    } requests;
    row.installEventFilter(&requests);
    for (const char* text : {"7%", "55%", "100%"}) {
        pill->setText(QString::fromLatin1(text));
        QApplication::processEvents();
        EXPECT_EQ(pill->size(), fitted) << text;
    }
    EXPECT_EQ(requests.count, 0) << "a new value laid the row out again";
}

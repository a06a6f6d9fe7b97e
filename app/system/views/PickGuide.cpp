#include "app/system/views/PickGuide.h"

#include "app/foundation/Catalog.h"
#include "app/ui/Palette.h"
#include "app/ui/Typography.h"
#include "platform/symbols/Symbols.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

const QString kGuideProductName = QString::fromStdString(Catalog::productName);

// A step's number: white bold caption text on a 16 x 16 circle of the accent colour.
class NumberBadge : public QWidget {
public:
    NumberBadge(int number, QWidget* parent) : QWidget(parent), number_(number) { setFixedSize(16, 16); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::color(ui::ColorRole::accent));
        painter.drawEllipse(rect());
        QFont font = ui::font(ui::TextStyle::caption);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(number_));
    }

private:
    int number_;
};

QWidget* guideStep(int number, const QString& text, QWidget* parent) {
    auto* step = new QWidget(parent);
    auto* row = new QHBoxLayout(step);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new NumberBadge(number, step), 0, Qt::AlignTop);
    auto* label = new QLabel(text, step);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    ui::setTextStyle(label, ui::TextStyle::caption);
    row->addWidget(label, 1, Qt::AlignTop);
    return step;
}

}  // namespace

// The miniature of the screen-saver pane, 200 pixels wide, painted row by row.
class PickGuide::Miniature : public QWidget {
public:
    static constexpr double kWidth = 200;
    static constexpr double kInset = 7;
    static constexpr double kRowSpacing = 5;
    static constexpr double kTileHeight = 22;
    static constexpr double kTileSpacing = 4;
    static constexpr int kProductTileIndex = 2;
    static constexpr double kNameShift = 24;

    explicit Miniature(QWidget* parent) : QWidget(parent) {
        setFixedSize(static_cast<int>(kWidth), static_cast<int>(std::ceil(layoutRows().bottom)));
    }

    QRectF productTile() const { return tileRect(layoutRows().productTiles, kProductTileIndex); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Rows rows = layoutRows();

        QPainterPath frame;
        frame.addRoundedRect(QRectF(0.5, 0.5, kWidth - 1, height() - 1), 6, 6);
        painter.fillPath(frame, ui::color(ui::ColorRole::windowBackground));
        painter.setPen(QPen(ui::color(ui::ColorRole::secondary, 0.3), 1));
        painter.drawPath(frame);

        paintTitleBar(painter, rows.titleBar);
        paintText(painter, rows.aerials, QStringLiteral("Aerials"), ui::systemFont(8), Qt::AlignLeft);
        for (int i = 0; i < 4; ++i) paintPlainTile(painter, tileRect(rows.aerialTiles, i));
        paintText(painter, rows.other, QStringLiteral("Other"), ui::systemFont(8), Qt::AlignLeft);
        for (int i = 0; i < 4; ++i) {
            if (i == kProductTileIndex) continue;
            paintPlainTile(painter, tileRect(rows.productTiles, i));
        }
        paintProductTile(painter, productTile());
        paintText(painter, rows.name.translated(kNameShift, 0), kGuideProductName, ui::systemFont(7), Qt::AlignHCenter);
    }

private:
    struct Rows {
        QRectF titleBar, aerials, aerialTiles, other, productTiles, name;
        double bottom = 0;
    };

    // The six rows, top to bottom, each as wide as the content (the name row as wide as the mock).
    Rows layoutRows() const {
        Rows rows;
        double y = kInset;
        const double width = kWidth - 2 * kInset;
        auto next = [&](double height) {
            const QRectF row(kInset, y, width, height);
            y += height + kRowSpacing;
            return row;
        };
        rows.titleBar = next(QFontMetricsF(ui::systemFont(9, QFont::DemiBold)).height());
        rows.aerials = next(QFontMetricsF(ui::systemFont(8)).height());
        rows.aerialTiles = next(kTileHeight);
        rows.other = next(QFontMetricsF(ui::systemFont(8)).height());
        rows.productTiles = next(kTileHeight);
        rows.name = next(QFontMetricsF(ui::systemFont(7)).height());
        rows.name.setLeft(0);
        rows.name.setWidth(kWidth);
        rows.bottom = y - kRowSpacing + kInset;
        return rows;
    }

    // The i-th of four tiles sharing the row's width.
    static QRectF tileRect(const QRectF& row, int i) {
        const double tileWidth = (row.width() - 3 * kTileSpacing) / 4;
        return QRectF(row.left() + i * (tileWidth + kTileSpacing), row.top(), tileWidth, kTileHeight);
    }

    static void paintText(QPainter& painter, const QRectF& row, const QString& text, const QFont& font,
                          Qt::Alignment alignment) {
        painter.setFont(font);
        painter.setPen(ui::color(ui::ColorRole::secondary));
        painter.drawText(row, alignment | Qt::AlignVCenter, text);
    }

    static void paintTitleBar(QPainter& painter, const QRectF& row) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::color(ui::ColorRole::secondary, 0.4));
        for (int i = 0; i < 3; ++i) {
            painter.drawEllipse(QRectF(row.left() + i * 10, row.center().y() - 3, 6, 6));
        }
        painter.setFont(ui::systemFont(9, QFont::DemiBold));
        painter.setPen(ui::color(ui::ColorRole::primary));
        painter.drawText(row, Qt::AlignCenter, QStringLiteral("Screen Saver"));
    }

    static QPainterPath tileShape(const QRectF& tile) {
        QPainterPath shape;
        shape.addRoundedRect(tile, 3, 3);
        return shape;
    }

    static void paintPlainTile(QPainter& painter, const QRectF& tile) {
        painter.fillPath(tileShape(tile), ui::color(ui::ColorRole::secondary, 0.25));
    }

    static void paintProductTile(QPainter& painter, const QRectF& tile) {
        QLinearGradient gradient(tile.topLeft(), tile.bottomRight());
        gradient.setColorAt(0, ui::color(ui::ColorRole::purple));
        gradient.setColorAt(1, ui::color(ui::ColorRole::orange));
        painter.fillPath(tileShape(tile), gradient);

        const QIcon icon = QGuiApplication::windowIcon();
        if (!icon.isNull()) {
            const QRectF iconRect(tile.center() - QPointF(8, 8), QSizeF(16, 16));
            icon.paint(&painter, iconRect.toRect());
        }

        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ui::color(ui::ColorRole::accent), 2));
        painter.drawPath(tileShape(tile));

        const QSizeF pointerSize(11, 11);
        const QRectF pointer(tile.center() + QPointF(10, 9) - QPointF(pointerSize.width() / 2, pointerSize.height() / 2),
                             pointerSize);
        const qreal scale = painter.device()->devicePixelRatioF();
        const QImage arrow = platform::Symbols::image(
            "cursorarrow", (pointerSize * scale).toSize(), ui::color(ui::ColorRole::primary));
        painter.drawImage(pointer, arrow);
    }
};

QStringList PickGuide::stepTexts() {
    return {
        QStringLiteral("Click Open Screen Saver Settings\u2026"),
        QStringLiteral("Scroll past the Aerials (Landscape, Cityscape\u2026) to the other screen savers"),
        QStringLiteral("Click the ") + kGuideProductName + QStringLiteral(" tile"),
        QStringLiteral("Come back here: this turns green by itself"),
    };
}

PickGuide::PickGuide(QWidget* parent)
    : ui::RoundedPanel(8, ui::PanelFill{ui::ColorRole::primary, 0.05}, std::nullopt, parent),
      miniature_(new Miniature(this)) {
    auto* steps = new QVBoxLayout;
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(6);
    int number = 1;
    for (const QString& text : stepTexts()) steps->addWidget(guideStep(number++, text, this));
    steps->addStretch(1);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(14);
    row->addLayout(steps, 1);
    row->addWidget(miniature_, 0, Qt::AlignTop);
}

QRectF PickGuide::productTileRect() const { return miniature_->productTile().translated(miniature_->pos()); }

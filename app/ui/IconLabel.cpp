#include "app/ui/IconLabel.h"

#include "platform/symbols/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace ui {

IconLabel::IconLabel(std::string symbol, const QString& text, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), symbolLabel_(new QLabel(this)), textLabel_(new QLabel(text, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    row->addWidget(symbolLabel_, 0, Qt::AlignTop);
    row->addWidget(textLabel_, 1);
    textLabel_->setWordWrap(true);
    textLabel_->setTextFormat(Qt::PlainText);
    setTextStyle(TextStyle::body);
    applyColor();
}

void IconLabel::setSymbol(std::string symbol) {
    if (symbol == symbol_) return;  // callers set it on every refresh; a redraw would repaint the row
    symbol_ = std::move(symbol);
    redrawSymbol();
}

void IconLabel::setText(const QString& text) { textLabel_->setText(text); }

QString IconLabel::text() const { return textLabel_->text(); }

void IconLabel::setTextStyle(TextStyle style) {
    setFont(ui::font(style));
    redrawSymbol();
}

void IconLabel::setColor(ColorRole role) {
    if (role == role_ && role == symbolRole_) return;  // callers set it on every refresh
    role_ = role;
    symbolRole_ = role;
    applyColor();
}

void IconLabel::setSymbolColor(ColorRole role) {
    if (role == symbolRole_) return;
    symbolRole_ = role;
    redrawSymbol();
}

void IconLabel::applyColor() {
    setTextColor(textLabel_, role_);
    redrawSymbol();
}

void IconLabel::redrawSymbol() {
    const int side = font().pixelSize() + 3;
    const qreal scale = devicePixelRatioF();
    const QSize pixels(qRound(side * scale), qRound(side * scale));
    QPixmap pixmap = QPixmap::fromImage(platform::Symbols::image(symbol_, pixels, color(symbolRole_)));
    pixmap.setDevicePixelRatio(scale);
    symbolLabel_->setPixmap(pixmap);
    symbolLabel_->setFixedSize(side, side);
}

}  // namespace ui

#include "app/ui/IconLabel.h"

#include "platform/symbols/Symbols.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace ui {

// The symbol in its colour, fitted into the view's square.
class IconLabel::SymbolView : public QWidget {
public:
    SymbolView(const IconLabel& owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const qreal scale = devicePixelRatioF();
        const QImage symbol = platform::Symbols::image(owner_.symbol(), size() * scale, color(owner_.symbolColorRole()));
        if (symbol.isNull()) return;
        QPainter(this).drawImage(QRectF(rect()), symbol);
    }

private:
    const IconLabel& owner_;
};

IconLabel::IconLabel(std::string symbol, const QString& text, QWidget* parent)
    : QWidget(parent),
      symbol_(std::move(symbol)),
      symbolView_(new SymbolView(*this, this)),
      textLabel_(new QLabel(text, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    row->addWidget(symbolView_, 0, Qt::AlignTop);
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

void IconLabel::setTextStyle(TextStyle style) { setFont(ui::font(style)); }

void IconLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) redrawSymbol();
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
    symbolView_->setFixedSize(side, side);
    symbolView_->update();
}

}  // namespace ui

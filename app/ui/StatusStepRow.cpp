#include "app/ui/StatusStepRow.h"

#include "app/ui/Palette.h"
#include "app/ui/Typography.h"
#include "platform/symbols/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace ui {

namespace {
constexpr int kSymbolSize = 20;
constexpr int kSymbolBoxWidth = 26;
constexpr const char* kDoneSymbol = "checkmark.circle.fill";
constexpr const char* kNeutralSymbol = "circle";
}  // namespace

StatusStepRow::StatusStepRow(std::string symbol, const QString& title, QWidget* parent)
    : QWidget(parent),
      symbol_(std::move(symbol)),
      symbolLabel_(new QLabel(this)),
      title_(new QLabel(title, this)),
      detail_(new QLabel(this)),
      extra_(new QVBoxLayout) {
    symbolLabel_->setFixedWidth(kSymbolBoxWidth);
    symbolLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title_->setTextFormat(Qt::PlainText);
    setTextStyle(title_, TextStyle::headline);
    detail_->setTextFormat(Qt::PlainText);
    detail_->setWordWrap(true);
    setTextStyle(detail_, TextStyle::callout);
    setTextColor(detail_, ColorRole::secondary);
    extra_->setContentsMargins(0, 0, 0, 0);
    extra_->setSpacing(6);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(title_);
    column->addWidget(detail_);
    column->addLayout(extra_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(symbolLabel_, 0, Qt::AlignTop);
    row->addLayout(column, 1);
    redrawSymbol();
}

void StatusStepRow::setOk(bool ok) {
    ok_ = ok;
    redrawSymbol();
}

void StatusStepRow::setNeutral(bool neutral) {
    neutral_ = neutral;
    redrawSymbol();
}

void StatusStepRow::setTitle(const QString& title) { title_->setText(title); }
void StatusStepRow::setDetail(const QString& detail) { detail_->setText(detail); }
QString StatusStepRow::title() const { return title_->text(); }
QString StatusStepRow::detail() const { return detail_->text(); }

std::string StatusStepRow::shownSymbol() const {
    if (ok_) return kDoneSymbol;
    if (neutral_) return kNeutralSymbol;
    return symbol_;
}

void StatusStepRow::redrawSymbol() {
    const qreal scale = devicePixelRatioF();
    const QSize pixels(qRound(kSymbolSize * scale), qRound(kSymbolSize * scale));
    const QColor tint = color(ok_ ? ColorRole::green : ColorRole::accent);
    QPixmap pixmap = QPixmap::fromImage(platform::Symbols::image(shownSymbol(), pixels, tint));
    pixmap.setDevicePixelRatio(scale);
    symbolLabel_->setPixmap(pixmap);
}

}  // namespace ui

#include "app/capture/views/CameraStatusLine.h"

#include "app/ui/Typography.h"
#include "platform/symbols/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace {
constexpr int kSymbolSide = 13;
}  // namespace

CameraStatusLine::CameraStatusLine(QWidget* parent)
    : QWidget(parent), symbolLabel_(new QLabel(this)), textLabel_(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(symbolLabel_, 0, Qt::AlignVCenter);
    row->addWidget(textLabel_, 1, Qt::AlignVCenter);
    symbolLabel_->setFixedSize(kSymbolSide, kSymbolSide);
    textLabel_->setTextFormat(Qt::PlainText);
    textLabel_->setWordWrap(true);
    ui::setTextStyle(textLabel_, ui::TextStyle::caption);
    ui::setTextColor(textLabel_, ui::ColorRole::secondary);
}

void CameraStatusLine::show(std::string symbol, ui::ColorRole symbolColor, const QString& text) {
    symbol_ = std::move(symbol);
    symbolColor_ = symbolColor;
    textLabel_->setText(text);
    const qreal scale = devicePixelRatioF();
    const QSize pixels(qRound(kSymbolSide * scale), qRound(kSymbolSide * scale));
    QPixmap pixmap = QPixmap::fromImage(platform::Symbols::image(symbol_, pixels, ui::color(symbolColor_)));
    pixmap.setDevicePixelRatio(scale);
    symbolLabel_->setPixmap(pixmap);
}

QString CameraStatusLine::text() const { return textLabel_->text(); }

#include "app/capture/views/CameraThumbnail.h"

#include "app/ui/Palette.h"
#include "platform/symbols/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double kCornerRadius = 8;
constexpr int kSymbolSize = 22;
}  // namespace

CameraThumbnail::CameraThumbnail(QWidget* parent) : QWidget(parent) { setFixedSize(kWidth, kHeight); }

void CameraThumbnail::setPhoto(QImage photo) {
    photo_ = std::move(photo);
    update();
}

void CameraThumbnail::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = rect();
    QPainterPath shape;
    shape.addRoundedRect(frame, kCornerRadius, kCornerRadius);
    painter.save();
    painter.setClipPath(shape);
    if (photo_.isNull()) {
        painter.fillRect(frame, QColor(128, 128, 128, 64));
        const qreal scale = devicePixelRatioF();
        const QImage symbol = platform::Symbols::image("camera", QSize(qRound(kSymbolSize * scale), qRound(kSymbolSize * scale)),
                                                       ui::color(ui::ColorRole::secondary));
        const QRectF target((width() - kSymbolSize) / 2.0, (height() - kSymbolSize) / 2.0, kSymbolSize, kSymbolSize);
        painter.drawImage(target, symbol);
    } else {
        const QSize filled = photo_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target((width() - filled.width()) / 2.0, (height() - filled.height()) / 2.0, filled.width(),
                            filled.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, photo_);
    }
    painter.restore();
    // The 1-point border lies inside the shape.
    painter.setPen(QPen(ui::color(ui::ColorRole::primary, 0.12), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius - 0.5, kCornerRadius - 0.5);
}

#include "app/ui/ValuePill.h"

#include "app/ui/Palette.h"
#include "app/ui/Typography.h"

#include <QPainter>

namespace ui {

namespace {
constexpr double kFillOpacity = 0.08;  // the faintest fill of the text colour
}

ValuePill::ValuePill(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    // The app's font draws its digits at one width, so a changing value does not jitter.
    setFont(ui::font(TextStyle::body));
    setTextColor(this, ColorRole::secondary);
    setContentsMargins(7, 1, 7, 1);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ValuePill::fitWidestText(const QString& text) {
    const QMargins margins = contentsMargins();
    const QSize widest = fontMetrics().size(Qt::TextSingleLine, text);
    setFixedSize(widest.grownBy(margins).expandedTo(sizeHint()));
}

void ValuePill::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color(ColorRole::primary, kFillOpacity));
        const QRectF area = QRectF(rect());
        const double radius = area.height() / 2;
        painter.drawRoundedRect(area, radius, radius);
    }
    QLabel::paintEvent(event);
}

}  // namespace ui

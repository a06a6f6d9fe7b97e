#include "app/ui/Switch.h"

#include "app/ui/Palette.h"
#include "app/ui/Typography.h"

#include <QPainter>

namespace ui {

namespace {
constexpr int kTrackWidth = 32;
constexpr int kTrackHeight = 18;
constexpr int kLabelGap = 12;
constexpr int kKnobInset = 2;

QRect trackRect(const QRect& area) {
    return QRect(area.right() - kTrackWidth + 1, area.center().y() - kTrackHeight / 2 + 1, kTrackWidth, kTrackHeight);
}
}  // namespace

Switch::Switch(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setCheckable(true);
    setFont(ui::font(TextStyle::body));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize Switch::sizeHint() const {
    const QFontMetrics metrics(font());
    const int textWidth = text().isEmpty() ? 0 : metrics.horizontalAdvance(text()) + kLabelGap;
    return {textWidth + kTrackWidth, std::max(metrics.height(), kTrackHeight) + 2};
}

bool Switch::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect track = trackRect(rect());
    if (!text().isEmpty()) {
        painter.setPen(color(isEnabled() ? ColorRole::primary : ColorRole::secondary));
        const QRect textArea(0, 0, track.left() - kLabelGap, height());
        painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, text());
    }
    const double opacity = isEnabled() ? 1.0 : 0.5;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? color(ColorRole::accent, opacity) : color(ColorRole::primary, 0.2 * opacity));
    painter.drawRoundedRect(QRectF(track), kTrackHeight / 2.0, kTrackHeight / 2.0);
    const int knob = kTrackHeight - 2 * kKnobInset;
    const int knobX = isChecked() ? track.right() - kKnobInset - knob + 1 : track.left() + kKnobInset;
    painter.setBrush(QColor(255, 255, 255));
    painter.drawEllipse(QRectF(knobX, track.top() + kKnobInset, knob, knob));
}

}  // namespace ui

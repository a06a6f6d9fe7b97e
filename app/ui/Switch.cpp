#include "app/ui/Switch.h"

#include "app/ui/Palette.h"
#include "app/ui/Typography.h"

#include <QEvent>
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

// The track and room for a few letters of the label.
QSize Switch::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    const int textWidth = text().isEmpty() ? 0 : metrics.horizontalAdvance(QStringLiteral("Mm\u2026")) + kLabelGap;
    return {textWidth + kTrackWidth, sizeHint().height()};
}

QRect Switch::textArea() const { return QRect(0, 0, trackRect(rect()).left() - kLabelGap, height()); }

QString Switch::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, textArea().width()));
}

void Switch::updateToolTip() {
    if (text().isEmpty()) return;
    setToolTip(shownText() == text() ? QString() : text());
}

void Switch::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    updateToolTip();
}

void Switch::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // Before its first size the label has no width to be cut at; the first resize sets the tip.
    if (event->type() == QEvent::FontChange && testAttribute(Qt::WA_Resized)) updateToolTip();
}

bool Switch::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect track = trackRect(rect());
    if (!text().isEmpty()) {
        painter.setPen(color(isEnabled() ? ColorRole::primary : ColorRole::secondary));
        painter.drawText(textArea(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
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

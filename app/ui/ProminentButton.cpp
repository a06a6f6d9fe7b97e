#include "app/ui/ProminentButton.h"

#include "app/ui/ButtonText.h"
#include "app/ui/Palette.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace ui {

namespace {

constexpr int kPaddingX = 12;
constexpr int kPaddingY = 4;
constexpr int kIconSpacing = 4;  // between the icon and the text
constexpr int kPressedDarkness = 120;

}  // namespace

ProminentButton::ProminentButton(const QString& text, double cornerRadius, QWidget* parent)
    : QPushButton(text, parent), cornerRadius_(cornerRadius) {}

QSize ProminentButton::contentSize() const {
    const QSize label = buttonTextSize(*this);
    if (icon().isNull()) return label;
    return {label.width() + iconSize().width() + kIconSpacing, std::max(label.height(), iconSize().height())};
}

QSize ProminentButton::sizeHint() const {
    return (contentSize() + QSize(2 * kPaddingX, 2 * kPaddingY)).expandedTo(minimumSize());
}

void ProminentButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor accent = color(ColorRole::accent);
    painter.setBrush(isDown() ? accent.darker(kPressedDarkness) : accent);
    painter.drawRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);

    // Icon and text side by side, centred together.
    const int contentWidth = contentSize().width();
    int x = (width() - contentWidth) / 2;
    const int textRight = x + contentWidth;
    if (!icon().isNull()) {
        const QRect iconArea(QPoint(x, (height() - iconSize().height()) / 2), iconSize());
        icon().paint(&painter, iconArea, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        x += iconSize().width() + kIconSpacing;
    }
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(QRect(x, 0, textRight - x, height()), Qt::AlignCenter | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

}  // namespace ui

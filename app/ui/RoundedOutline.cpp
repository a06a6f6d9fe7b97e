#include "app/ui/RoundedOutline.h"

#include "app/ui/Palette.h"

#include <QPainter>

namespace ui {

RoundedOutline::RoundedOutline(double cornerRadius, double opacity, QWidget* parent)
    : QWidget(parent), radius_(cornerRadius), opacity_(opacity) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedOutline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color(ColorRole::primary, opacity_), 1.0));
    painter.setBrush(Qt::NoBrush);
    // The line's centre half a pixel inside, so all of it shows.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_ - 0.5, radius_ - 0.5);
}

}  // namespace ui

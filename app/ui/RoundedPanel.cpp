#include "app/ui/RoundedPanel.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

RoundedPanel::RoundedPanel(double cornerRadius, PanelFill fill, std::optional<PanelBorder> border, QWidget* parent)
    : QWidget(parent), radius_(cornerRadius), fill_(fill), border_(border) {}

void RoundedPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = border_ ? border_->width / 2 : 0;
    const QRectF shape = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(shape, radius_, radius_);
    painter.fillPath(path, color(fill_.role, fill_.opacity));
    if (border_) {
        painter.setPen(QPen(color(border_->role, border_->opacity), border_->width));
        painter.drawPath(path);
    }
}

}  // namespace ui

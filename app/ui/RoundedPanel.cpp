#include "app/ui/RoundedPanel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace ui {

RoundedPanel::RoundedPanel(double cornerRadius, PanelFill fill, std::optional<PanelBorder> border, QWidget* parent)
    : QWidget(parent), radius_(cornerRadius), fill_(fill), border_(border) {}

void RoundedPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const double inset = border_ ? border_->width / 2 : 0;
    const QRectF shape = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // A child repainted inside the panel, away from its corners and border, shows the plain fill:
    // that much is filled, without drawing the whole outline again.
    const double edge = inset * 2 + radius_;
    if (QRectF(rect()).adjusted(edge, edge, -edge, -edge).contains(QRectF(event->rect()))) {
        painter.fillRect(event->rect(), color(fill_.role, fill_.opacity));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(shape, radius_, radius_);
    painter.fillPath(path, color(fill_.role, fill_.opacity));
    if (border_) {
        painter.setPen(QPen(color(border_->role, border_->opacity), border_->width));
        painter.drawPath(path);
    }
}

}  // namespace ui

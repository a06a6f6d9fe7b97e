#include "platform/gui/LayerHost.h"

#include "platform/gui/LayerPainter.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace platform {

LayerHost::LayerHost(QWidget* widget) : QObject(widget), widget_(widget) {
    root_.setDisplayHandler([widget] { widget->update(); });
    widget->installEventFilter(this);
}

Layer& LayerHost::attach(QWidget* widget) {
    if (Layer* existing = layerOf(widget)) return *existing;
    return (new LayerHost(widget))->syncedRoot();
}

Layer* LayerHost::layerOf(const QWidget* widget) {
    if (!widget) return nullptr;
    auto* host = widget->findChild<LayerHost*>(QString(), Qt::FindDirectChildrenOnly);
    return host ? &host->syncedRoot() : nullptr;
}

Layer& LayerHost::syncedRoot() {
    root_.setFrame(QRectF(0, 0, widget_->width(), widget_->height()));
    return root_;
}

bool LayerHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_) {
        if (event->type() == QEvent::Resize) {
            syncedRoot();
        } else if (event->type() == QEvent::Paint) {
            QPainter painter(widget_);
            paintLayerTree(painter, syncedRoot(), widget_->height(), static_cast<QPaintEvent*>(event)->region());
        }
    }
    return false;
}

}  // namespace platform

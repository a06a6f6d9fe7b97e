#include "platform/gui/LayerPainter.h"

#include "platform/gui/LayerShadow.h"

namespace platform {

QRectF contentsRect(QSize pixelSize, double contentsScale, const QRectF& bounds, ContentsGravity gravity) {
    if (pixelSize.isEmpty() || bounds.isEmpty()) return {};
    const double pictureAspect = double(pixelSize.width()) / pixelSize.height();
    QSizeF size;
    switch (gravity) {
    case ContentsGravity::Resize:
        return bounds;
    case ContentsGravity::ResizeAspect:
    case ContentsGravity::ResizeAspectFill: {
        const bool widerThanBounds = pictureAspect > bounds.width() / bounds.height();
        const bool fitToWidth = (gravity == ContentsGravity::ResizeAspect) == widerThanBounds;
        size = fitToWidth ? QSizeF(bounds.width(), bounds.width() / pictureAspect)
                          : QSizeF(bounds.height() * pictureAspect, bounds.height());
        break;
    }
    case ContentsGravity::Center: {
        const double scale = contentsScale > 0 ? contentsScale : 1.0;
        size = QSizeF(pixelSize.width() / scale, pixelSize.height() / scale);
        break;
    }
    }
    QRectF placed(QPointF(), size);
    placed.moveCenter(bounds.center());
    return placed;
}

namespace {

// Paints a layer's own background and picture into `local` (painter in the layer's coordinates,
// y down).
void paintOwnContent(QPainter& painter, const Layer& layer, const QRectF& local) {
    const QColor background = layer.backgroundColor();
    if (background.isValid() && background.alpha() > 0) painter.fillRect(local, background);
    if (!layer.contents().isNull()) {
        const QRectF target = contentsRect(layer.contents().size(), layer.contentsScale(), local,
                                           layer.contentsGravity());
        const QSize devicePixels = painter.deviceTransform().mapRect(target).size().toSize();
        painter.drawImage(target, layer.contentsAtPixelSize(devicePixels));
    }
}

void paintLayer(QPainter& painter, const Layer& layer, double parentHeight) {
    if (layer.isHidden() || layer.opacity() <= 0) return;
    const QRectF frame = layer.frame();
    painter.save();
    painter.translate(frame.x(), parentHeight - frame.y() - frame.height());
    painter.setOpacity(painter.opacity() * layer.opacity());
    const QRectF local(0, 0, frame.width(), frame.height());

    if (layer.shadowOpacity() > 0 && layer.shadowColor().alpha() > 0) {
        const LayerShadow shadow = renderShadow(layer, local, [&](QPainter& shadowPainter) {
            paintOwnContent(shadowPainter, layer, local);
        });
        if (!shadow.image.isNull()) painter.drawImage(shadow.target, shadow.image);
    }
    if (layer.masksToBounds()) painter.setClipRect(local, Qt::IntersectClip);
    paintOwnContent(painter, layer, local);
    for (const auto& sublayer : layer.sublayers()) paintLayer(painter, *sublayer, frame.height());
    painter.restore();
}

}  // namespace

void paintLayerTree(QPainter& painter, const Layer& root, double hostHeight) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    paintLayer(painter, root, hostHeight);
    painter.restore();
}

}  // namespace platform

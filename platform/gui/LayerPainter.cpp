#include "platform/gui/LayerPainter.h"

#include "platform/gui/LayerShadow.h"
#include "platform/gui/PaintBands.h"

#include <QTransform>

#include <cmath>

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

// Draws a picture prepared at the target's device size pixel for pixel at a whole device pixel
// (a plain copy) when the painter only translates; scales it into the target otherwise.
void drawPrepared(QPainter& painter, const QImage& image, const QRectF& target) {
    const QTransform& device = painter.deviceTransform();
    if (device.type() <= QTransform::TxTranslate && image.size() == device.mapRect(target).size().toSize()) {
        const QPointF origin = device.map(target.topLeft());
        const QPointF snapped(std::round(origin.x()), std::round(origin.y()));
        painter.drawImage(target.topLeft() + (snapped - origin), image);
        return;
    }
    painter.drawImage(target, image);
}

// True when the picture alone decides every pixel of `local`: opaque, covering it, drawn at full
// opacity with the usual composition. What is under it then never shows.
bool hidesWhatIsBelow(const QPainter& painter, const QImage& picture, const QRectF& target, const QRectF& local) {
    return !picture.isNull() && !picture.hasAlphaChannel() && painter.opacity() >= 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver && target.contains(local);
}

// Paints a layer's own background and picture into `local` (painter in the layer's coordinates,
// y down).
void paintOwnContent(QPainter& painter, const Layer& layer, const QRectF& local) {
    const QImage& picture = layer.contents();
    const QRectF target =
        picture.isNull() ? QRectF() : contentsRect(picture.size(), layer.contentsScale(), local, layer.contentsGravity());
    const QColor background = layer.backgroundColor();
    if (background.isValid() && background.alpha() > 0 && !hidesWhatIsBelow(painter, picture, target, local))
        painter.fillRect(local, background);
    if (!target.isEmpty()) {
        const QSize devicePixels = painter.deviceTransform().mapRect(target).size().toSize();
        drawPrepared(painter, layer.contentsAtPixelSize(devicePixels), target);
    }
}

bool hasShadow(const Layer& layer) { return layer.shadowOpacity() > 0 && layer.shadowColor().alpha() > 0; }

// Everything the layer's own background, picture and shadow may touch, in its coordinates (y down).
QRectF ownReach(const Layer& layer, const QRectF& local) {
    QRectF reach = local;
    const QImage& picture = layer.contents();
    if (!layer.masksToBounds() && !picture.isNull())
        reach |= contentsRect(picture.size(), layer.contentsScale(), local, layer.contentsGravity());
    if (hasShadow(layer)) reach |= shadowTarget(layer, local);
    return reach;
}

void paintLayer(QPainter& painter, const Layer& layer, double parentHeight) {
    if (layer.isHidden() || layer.opacity() <= 0) return;
    const QRectF frame = layer.frame();
    painter.save();
    painter.translate(frame.x(), parentHeight - frame.y() - frame.height());
    painter.setOpacity(painter.opacity() * layer.opacity());
    const QRectF local(0, 0, frame.width(), frame.height());

    // The painter is always clipped here (paintLayerTree clips to one rectangle at a time).
    const bool reached = ownReach(layer, local).intersects(painter.clipBoundingRect());
    if (reached && hasShadow(layer)) {
        const LayerShadow shadow = renderShadow(layer, local, [&](QPainter& shadowPainter) {
            paintOwnContent(shadowPainter, layer, local);
        });
        if (!shadow.image.isNull()) painter.drawImage(shadow.target, shadow.image);
    }
    if (layer.masksToBounds()) painter.setClipRect(local, Qt::IntersectClip);
    if (reached) paintOwnContent(painter, layer, local);
    for (const auto& sublayer : layer.sublayers()) paintLayer(painter, *sublayer, frame.height());
    painter.restore();
}

}  // namespace

void paintLayerTree(QPainter& painter, const Layer& root, double hostHeight, const QRegion& region) {
    const double scale = std::abs(painter.deviceTransform().m22());
    for (const QRect& rect : region) {
        for (const QRect& band : paintBands(rect, scale)) {
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.setClipRect(band, Qt::IntersectClip);
            paintLayer(painter, root, hostHeight);
            painter.restore();
        }
    }
}

}  // namespace platform

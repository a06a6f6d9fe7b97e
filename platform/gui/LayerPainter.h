#pragma once
// Draws a layer tree with a QPainter.
#include "platform/gui/Layer.h"

#include <QPainter>
#include <QRectF>
#include <QSize>

namespace platform {

// The rectangle a picture of `pixelSize` pixels takes inside `bounds` under `gravity`. Every
// gravity centres the picture, so the rectangle is the same whichever way y grows.
QRectF contentsRect(QSize pixelSize, double contentsScale, const QRectF& bounds, ContentsGravity gravity);

// Paints `root` and everything below it. The painter draws on the host (origin top left, y down);
// the root's frame is in the host's layer coordinates (origin bottom left) and the host is
// `hostHeight` points high.
void paintLayerTree(QPainter& painter, const Layer& root, double hostHeight);

}  // namespace platform

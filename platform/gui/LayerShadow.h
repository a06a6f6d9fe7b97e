#pragma once
// The blurred shadow of a layer's own content.
#include "platform/gui/Layer.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <functional>

namespace platform {

struct LayerShadow {
    QImage image;   // the shadow's colour with the blurred alpha of the content
    QRectF target;  // where it goes, in the layer's coordinates (y down)
};

// Renders the content that `paintContent` draws into `local` at the layer's contents scale, turns
// its alpha into the layer's shadow colour and opacity, blurs it by the shadow radius and places
// it by the shadow offset. An empty result when there is nothing to draw.
// Where renderShadow puts the shadow of a layer whose content lies in `local`: all it may paint.
QRectF shadowTarget(const Layer& layer, const QRectF& local);

LayerShadow renderShadow(const Layer& layer, const QRectF& local,
                         const std::function<void(QPainter&)>& paintContent);

}  // namespace platform

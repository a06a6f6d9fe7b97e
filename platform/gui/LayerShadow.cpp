#include "platform/gui/LayerShadow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Shadows are small (a logo, a badge); a larger layer's shadow is rendered at a lower resolution.
constexpr int kMaxShadowSide = 4096;

// One box blur of half-width `radius` along rows (or columns) of an 8-bit alpha image.
void boxBlur(QImage& alpha, int radius, bool alongRows) {
    const int length = alongRows ? alpha.width() : alpha.height();
    const int lines = alongRows ? alpha.height() : alpha.width();
    const int window = 2 * radius + 1;
    std::vector<int> source(static_cast<std::size_t>(length));
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> uchar& {
            return alongRows ? alpha.scanLine(line)[i] : alpha.scanLine(i)[line];
        };
        for (int i = 0; i < length; ++i) source[static_cast<std::size_t>(i)] = at(i);
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < length) sum += source[static_cast<std::size_t>(i)];
        for (int i = 0; i < length; ++i) {
            at(i) = static_cast<uchar>(sum / window);
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            if (leaving >= 0) sum -= source[static_cast<std::size_t>(leaving)];
            if (entering < length) sum += source[static_cast<std::size_t>(entering)];
        }
    }
}

// Room around the content for the blur to spread into, in points.
double shadowMargin(const Layer& layer) { return std::ceil(layer.shadowRadius() * 1.5) + 1; }

}  // namespace

QRectF shadowTarget(const Layer& layer, const QRectF& local) {
    const double margin = shadowMargin(layer);
    const QPointF offset(layer.shadowOffset().x(), -layer.shadowOffset().y());  // y up -> y down
    return local.adjusted(-margin, -margin, margin, margin).translated(offset);
}

LayerShadow renderShadow(const Layer& layer, const QRectF& local,
                         const std::function<void(QPainter&)>& paintContent) {
    if (local.isEmpty()) return {};
    double scale = layer.contentsScale() > 0 ? layer.contentsScale() : 1.0;
    const QRectF target = shadowTarget(layer, local);
    const double margin = shadowMargin(layer);
    const QSizeF paddedPoints = target.size();
    scale = std::min(scale, kMaxShadowSide / std::max(paddedPoints.width(), paddedPoints.height()));
    const QSize pixels(std::max(1, int(std::ceil(paddedPoints.width() * scale))),
                       std::max(1, int(std::ceil(paddedPoints.height() * scale))));

    QImage content(pixels, QImage::Format_ARGB32_Premultiplied);
    content.fill(Qt::transparent);
    {
        QPainter painter(&content);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.scale(scale, scale);
        painter.translate(margin, margin);
        paintContent(painter);
    }
    QImage alpha = content.convertToFormat(QImage::Format_Alpha8);
    const int blurRadius = int(std::lround(layer.shadowRadius() * scale / 2));
    if (blurRadius > 0) {
        for (int pass = 0; pass < 3; ++pass) {
            boxBlur(alpha, blurRadius, true);
            boxBlur(alpha, blurRadius, false);
        }
    }

    QImage shadow(pixels, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QColor colour = layer.shadowColor();
        colour.setAlphaF(colour.alphaF() * layer.shadowOpacity());
        QPainter painter(&shadow);
        painter.fillRect(shadow.rect(), colour);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, alpha);
    }
    return {shadow, target};
}

}  // namespace platform

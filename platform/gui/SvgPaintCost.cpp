#include "platform/gui/SvgPaintCost.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgRenderer>
#include <QTextItem>

#include <algorithm>

namespace platform::SvgPaintCost {

namespace {

// A paint engine that paints nothing and counts what it would have painted. It claims every
// feature, so the painter hands it shapes in the document's coordinates with the transform.
class CountingEngine : public QPaintEngine {
public:
    explicit CountingEngine(QSize size) : QPaintEngine(QPaintEngine::AllFeatures), device_(QPointF(), QSizeF(size)) {}

    std::int64_t painted() const { return painted_; }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyTransform) transform_ = state.transform();
        if (state.state() & DirtyPen) penWidth_ = state.pen().style() == Qt::NoPen ? 0 : std::max(1.0, state.pen().widthF());
    }

    void drawPath(const QPainterPath& path) override { add(path.controlPointRect()); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        add(QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
    }
    void drawPixmap(const QRectF& target, const QPixmap&, const QRectF&) override { add(target); }
    void drawImage(const QRectF& target, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { add(target); }
    void drawTextItem(const QPointF& origin, const QTextItem& text) override {
        add(QRectF(origin.x(), origin.y() - text.ascent(), text.width(), text.ascent() + text.descent()));
    }

private:
    void add(const QRectF& shape) {
        const qreal half = penWidth_ / 2;
        const QRectF onDevice = transform_.mapRect(shape.adjusted(-half, -half, half, half)).intersected(device_);
        painted_ += kPixelsPerShape + std::int64_t(onDevice.width() * onDevice.height());
    }

    QRectF device_;
    QTransform transform_;
    qreal penWidth_ = 0;
    std::int64_t painted_ = 0;
};

// A device of the picture's size whose paint engine only counts.
class CountingDevice : public QPaintDevice {
public:
    explicit CountingDevice(QSize size) : size_(size), engine_(size) {}
    std::int64_t painted() const { return engine_.painted(); }
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        constexpr int kDotsPerInch = 72;
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / (10 * kDotsPerInch);
        case PdmHeightMM: return size_.height() * 254 / (10 * kDotsPerInch);
        case PdmNumColors: return 0;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return kDotsPerInch;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize size_;
    mutable CountingEngine engine_;
};

}  // namespace

std::int64_t paintedPixels(QSvgRenderer& renderer, QSize size) {
    if (size.isEmpty()) return 0;
    CountingDevice device(size);
    QPainter painter(&device);
    renderer.render(&painter, QRectF(QPointF(), QSizeF(size)));
    painter.end();
    return device.painted();
}

bool isAffordable(QSvgRenderer& renderer, QSize size) {
    constexpr std::int64_t kSmallestBudget = 1024 * 1024;
    const std::int64_t budget = std::max(kSmallestBudget, std::int64_t(size.width()) * size.height()) * kMaxLayers;
    return paintedPixels(renderer, size) <= budget;
}

}  // namespace platform::SvgPaintCost

#include "platform/gui/Layer.h"

#include <algorithm>

namespace platform {

Layer::Layer() = default;
Layer::~Layer() = default;

void Layer::setFrame(const QRectF& frame) {
    if (frame == frame_) return;
    const QSizeF growth = frame.size() - frame_.size();
    frame_ = frame;
    if (!growth.isNull()) {
        for (auto& sublayer : sublayers_) {
            if (!sublayer->resizesWithSuperlayer_) continue;
            QRectF grown = sublayer->frame_;
            grown.setSize(grown.size() + growth);
            sublayer->setFrame(grown);
        }
    }
    setNeedsDisplay();
}

void Layer::setContents(const QImage& contents) {
    contents_ = contents;
    preparedContents_ = QImage();
    setNeedsDisplay();
}

namespace {

QImage::Format drawableFormat(const QImage& image) {
    return image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

}  // namespace

const QImage& Layer::contentsAtPixelSize(QSize pixelSize) const {
    if (contents_.isNull() || pixelSize.isEmpty()) return contents_;
    const bool scalable = (long long)pixelSize.width() * pixelSize.height() <= kMaxPreparedPixels;
    const QSize size = scalable ? pixelSize : contents_.size();
    if (!preparedContents_.isNull() && preparedContents_.size() == size) return preparedContents_;
    QImage prepared = size == contents_.size()
                          ? contents_
                          : contents_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (prepared.format() != drawableFormat(contents_)) prepared = prepared.convertToFormat(drawableFormat(contents_));
    preparedContents_ = prepared;
    return preparedContents_;
}

void Layer::setContentsGravity(ContentsGravity gravity) {
    if (gravity == gravity_) return;
    gravity_ = gravity;
    setNeedsDisplay();
}

void Layer::setContentsScale(double scale) {
    if (scale == contentsScale_) return;
    contentsScale_ = scale;
    setNeedsDisplay();
}

void Layer::applyScale(double scale) {
    setContentsScale(scale);
    for (auto& sublayer : sublayers_) sublayer->applyScale(scale);
}

void Layer::setOpacity(double opacity) {
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == opacity_) return;
    opacity_ = opacity;
    setNeedsDisplay();
}

void Layer::setBackgroundColor(const QColor& color) {
    if (color == backgroundColor_) return;
    backgroundColor_ = color;
    setNeedsDisplay();
}

void Layer::setMasksToBounds(bool masks) {
    if (masks == masksToBounds_) return;
    masksToBounds_ = masks;
    setNeedsDisplay();
}

void Layer::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    setNeedsDisplay();
}

void Layer::setShadowColor(const QColor& color) {
    if (color == shadowColor_) return;
    shadowColor_ = color;
    setNeedsDisplay();
}

void Layer::setShadowOpacity(double opacity) {
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == shadowOpacity_) return;
    shadowOpacity_ = opacity;
    setNeedsDisplay();
}

void Layer::setShadowRadius(double radius) {
    radius = std::max(radius, 0.0);
    if (radius == shadowRadius_) return;
    shadowRadius_ = radius;
    setNeedsDisplay();
}

void Layer::setShadowOffset(const QPointF& offset) {
    if (offset == shadowOffset_) return;
    shadowOffset_ = offset;
    setNeedsDisplay();
}

Layer* Layer::addSublayer(std::unique_ptr<Layer> layer) {
    if (!layer) return nullptr;
    Layer* added = layer.get();
    added->superlayer_ = this;
    added->displayHandler_ = nullptr;  // only the root reports changes
    sublayers_.push_back(std::move(layer));
    setNeedsDisplay();
    return added;
}

std::unique_ptr<Layer> Layer::removeFromSuperlayer() {
    Layer* parent = superlayer_;
    if (!parent) return nullptr;
    auto found = std::find_if(parent->sublayers_.begin(), parent->sublayers_.end(),
                              [this](const std::unique_ptr<Layer>& sublayer) { return sublayer.get() == this; });
    std::unique_ptr<Layer> removed = std::move(*found);
    parent->sublayers_.erase(found);
    superlayer_ = nullptr;
    parent->setNeedsDisplay();
    return removed;
}

void Layer::setDisplayHandler(std::function<void()> handler) { displayHandler_ = std::move(handler); }

void Layer::setNeedsDisplay() {
    Layer* root = this;
    while (root->superlayer_) root = root->superlayer_;
    if (root->displayHandler_) root->displayHandler_();
}

}  // namespace platform

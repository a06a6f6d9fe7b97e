#pragma once
// A small layer tree for content drawn over a view: each layer has a frame, an optional picture
// placed by a gravity, a background colour, an opacity, a shadow and sublayers. A frame is in the
// superlayer's coordinates with the origin at the bottom left and y growing upwards (Qt's widgets
// grow y downwards; the layer painter converts). Layers never animate; a change shows at the next paint.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Where a layer's picture goes inside its bounds.
enum class ContentsGravity {
    Resize,            // stretched to the bounds, aspect not kept
    ResizeAspect,      // fits inside the bounds, aspect kept (may leave bars)
    ResizeAspectFill,  // covers the bounds, aspect kept (may overflow; clip with masksToBounds)
    Center,            // natural size (pixels / contentsScale), centred
};

class Layer {
public:
    Layer();
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    QRectF frame() const { return frame_; }
    // A change of size also resizes the sublayers that resize with this layer, by the same amount.
    void setFrame(const QRectF& frame);
    QRectF bounds() const { return {0, 0, frame_.width(), frame_.height()}; }

    // Width and height follow the superlayer's size changes.
    bool resizesWithSuperlayer() const { return resizesWithSuperlayer_; }
    void setResizesWithSuperlayer(bool resizes) { resizesWithSuperlayer_ = resizes; }

    // The picture shown (a null image: none).
    const QImage& contents() const { return contents_; }
    void setContents(const QImage& contents);
    ContentsGravity contentsGravity() const { return gravity_; }
    void setContentsGravity(ContentsGravity gravity);
    // Pixels per point of the layer's backing; 1 until set.
    double contentsScale() const { return contentsScale_; }
    void setContentsScale(double scale);
    // Sets the contents scale of this layer and of every layer below it.
    void applyScale(double scale);
    // The contents ready to draw at `pixelSize` device pixels: smoothly scaled to that size and in
    // a format the painter copies without converting (RGB32 when opaque, premultiplied ARGB32
    // otherwise). Kept until the contents or the size change, so a picture is neither scaled nor
    // converted again at every paint. A size above kMaxPreparedPixels gets the contents at their
    // own size and leaves the scaling to the painter.
    const QImage& contentsAtPixelSize(QSize pixelSize) const;
    static constexpr long long kMaxPreparedPixels = 6144LL * 4096LL;

    // 0 (invisible) to 1; values outside are clamped.
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    // Fills the bounds under the contents; an invalid or fully transparent colour draws nothing.
    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& color);
    // Clips contents and sublayers to the bounds.
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);

    // A blurred shadow of the layer's own background and contents, drawn below them. Offsets are
    // in points with y upwards, so (0, -1) puts the shadow one point below.
    QColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor& color);
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double opacity);
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius);
    QPointF shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(const QPointF& offset);

    // Sublayers, bottom to top. Adding puts a layer on top and gives it back for later use.
    Layer* addSublayer(std::unique_ptr<Layer> layer);
    // Takes this layer out of its superlayer; nothing when it has none.
    std::unique_ptr<Layer> removeFromSuperlayer();
    const std::vector<std::unique_ptr<Layer>>& sublayers() const { return sublayers_; }
    Layer* superlayer() const { return superlayer_; }

    // Called on the root of the tree whenever anything that shows changes (the host repaints).
    void setDisplayHandler(std::function<void()> handler);

private:
    void setNeedsDisplay();

    QRectF frame_;
    bool resizesWithSuperlayer_ = false;
    QImage contents_;
    mutable QImage preparedContents_;
    ContentsGravity gravity_ = ContentsGravity::Resize;
    double contentsScale_ = 1.0;
    double opacity_ = 1.0;
    QColor backgroundColor_;
    bool masksToBounds_ = false;
    bool hidden_ = false;
    QColor shadowColor_ = Qt::black;
    double shadowOpacity_ = 0.0;
    double shadowRadius_ = 3.0;
    QPointF shadowOffset_{0.0, -3.0};
    std::vector<std::unique_ptr<Layer>> sublayers_;
    Layer* superlayer_ = nullptr;
    std::function<void()> displayHandler_;
};

}  // namespace platform

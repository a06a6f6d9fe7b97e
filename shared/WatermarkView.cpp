#include "shared/NorvaWatermark.h"

#include "platform/gui/Images.h"
#include "platform/gui/Layer.h"
#include "platform/gui/LayerHost.h"

#include <algorithm>

namespace {

constexpr double kWidthLimit = 0.4;     // of the view's width
constexpr double kMinMargin = 8;        // points
constexpr double kMarginFraction = 0.028;  // of the view's height
constexpr double kScaleWithoutWindow = 2.0;

}  // namespace

std::unique_ptr<WatermarkView> WatermarkView::make(const QRectF& frame, const NorvaWatermark::Spec& spec) {
    if (!spec.image.isLocalFile()) return nullptr;
    const QImage picture = platform::Images::thumbnail(spec.image.toLocalFile().toStdString(), kMaxPicturePixels);
    if (picture.isNull()) return nullptr;
    return std::unique_ptr<WatermarkView>(new WatermarkView(frame, spec, picture));
}

WatermarkView::WatermarkView(const QRectF& frame, const NorvaWatermark::Spec& spec, const QImage& picture)
    : View(frame), spec_(spec) {
    aspect_ = double(picture.width()) / double(picture.height() == 0 ? 1 : picture.height());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto logo = std::make_unique<platform::Layer>();
    logo->setContents(picture);
    logo->setContentsGravity(platform::ContentsGravity::ResizeAspect);
    logo->setOpacity(spec.opacity);
    logo->setShadowColor(Qt::black);
    logo->setShadowOpacity(0.45);
    logo->setShadowRadius(3);
    logo->setShadowOffset(QPointF(0, -1));
    logo_ = platform::LayerHost::attach(this).addSublayer(std::move(logo));
    // Placed by the first layout, like every later change of size or window.
    setNeedsLayout(true);
}

void WatermarkView::setFrameSize(const QSizeF& size) {
    View::setFrameSize(size);
    setNeedsLayout(true);
}

void WatermarkView::viewDidMoveToWindow() {
    View::viewDidMoveToWindow();
    setNeedsLayout(true);
}

void WatermarkView::layout() {
    View::layout();
    const double height = std::max(bounds().height(), 1.0);
    const double width = bounds().width();
    double h = spec_.size / 100.0 * height;
    double w = h * aspect_;
    if (w > kWidthLimit * width) {
        w = kWidthLimit * width;
        h = w / aspect_;
    }
    const double margin = std::max(kMinMargin, kMarginFraction * height);
    const bool left = !spec_.corner.empty() && spec_.corner.back() == 'l';
    const bool top = !spec_.corner.empty() && spec_.corner.front() == 't';
    const double x = left ? margin : width - margin - w;
    const double y = top ? height - margin - h : margin;
    const QWidget* window = enclosingWindow();
    logo_->setContentsScale(window ? window->devicePixelRatioF() : kScaleWithoutWindow);
    logo_->setFrame(QRectF(x, y, w, h));
}

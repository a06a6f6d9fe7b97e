#include "app/settings/views/LogoSample.h"

#include "app/ui/AspectBox.h"
#include "app/ui/Palette.h"
#include "app/ui/Typography.h"

#include "platform/gui/Images.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double kRatio = 1.6;
constexpr double kCornerRadius = 8;
constexpr double kOutlineOpacity = 0.12;
constexpr double kMaxWidthShare = 0.4;
constexpr double kMinMargin = 3;
constexpr double kMarginShare = 0.028;
constexpr double kShadowOpacity = 0.45;
constexpr QPointF kShadowOffset{0, 1};
const QColor kGray(128, 128, 128);

// `picture` drawn to fill `target`, its aspect kept, the overflow cut off.
void drawFilling(QPainter& painter, const QRectF& target, const QImage& picture) {
    const QSizeF filled = QSizeF(picture.size()).scaled(target.size(), Qt::KeepAspectRatioByExpanding);
    const double scale = picture.width() / filled.width();
    const QRectF source((filled.width() - target.width()) / 2 * scale, (filled.height() - target.height()) / 2 * scale,
                    target.width() * scale, target.height() * scale);
    painter.drawImage(target, picture, source);
}

// The logo's shadow: its shape in black, softened by drawing it at half size and back.
QImage shadowOf(const QImage& logo, QSize size) {
    QImage mask(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(), mask.size()), logo);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(mask.rect(), QColor(0, 0, 0, int(255 * kShadowOpacity)));
    painter.end();
    return mask.scaled(mask.size() / 2 + QSize(1, 1), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(mask.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

class LogoSample::Area : public QWidget {
public:
    explicit Area(LogoSample& sample) : sample_(sample) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF bounds = rect();
        QPainterPath shape;
        shape.addRoundedRect(bounds, kCornerRadius, kCornerRadius);
        painter.setClipPath(shape);
        if (sample_.picture_ && !sample_.picture_->isNull())
            drawFilling(painter, bounds, *sample_.picture_);
        else
            painter.fillRect(bounds, kGray);
        paintLogo(painter, bounds.size());
        painter.setClipping(false);
        painter.setPen(QPen(ui::color(ui::ColorRole::primary, kOutlineOpacity), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius - 0.5, kCornerRadius - 0.5);
    }

private:
    void paintLogo(QPainter& painter, QSizeF area) const {
        const auto& spec = sample_.spec_;
        if (!spec || !spec->image.isLocalFile()) return;
        const QImage logo =
            platform::Images::thumbnail(spec->image.toLocalFile().toStdString(), WatermarkView::kMaxPicturePixels);
        if (logo.isNull()) return;
        const QRectF box = logoBox(area, *spec, logo.size());
        QRectF drawn(QPointF(), QSizeF(logo.size()).scaled(box.size(), Qt::KeepAspectRatio));
        drawn.moveCenter(box.center());
        painter.setOpacity(spec->opacity);
        painter.drawImage(drawn.translated(kShadowOffset), shadowOf(logo, drawn.size().toSize()));
        painter.drawImage(drawn, logo);
        painter.setOpacity(1);
    }

    LogoSample& sample_;
};

LogoSample::LogoSample(std::optional<NorvaWatermark::Spec> spec, std::optional<QImage> picture, QWidget* parent)
    : QWidget(parent), spec_(std::move(spec)), picture_(std::move(picture)), area_(new Area(*this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new ui::AspectBox(kRatio, area_));
    auto* caption = new QLabel(QStringLiteral("Sample"));
    ui::setTextStyle(caption, ui::TextStyle::caption);
    ui::setTextColor(caption, ui::ColorRole::secondary);
    layout->addWidget(caption, 0, Qt::AlignHCenter);
}

void LogoSample::setSpec(std::optional<NorvaWatermark::Spec> spec) {
    if (spec == spec_) return;  // a repaint of the sample per settings change is not free
    spec_ = std::move(spec);
    area_->update();
}

void LogoSample::setPicture(std::optional<QImage> picture) {
    picture_ = std::move(picture);
    area_->update();
}

QRectF LogoSample::logoBox(QSizeF area, const NorvaWatermark::Spec& spec, QSizeF logoSize) {
    const double W = area.width(), H = area.height();
    const double h = H * spec.size / 100;
    const double margin = std::max(kMinMargin, kMarginShare * H);
    const double w = std::min(logoSize.width() * h / std::max(1.0, logoSize.height()), kMaxWidthShare * W);
    const bool left = spec.corner.ends_with('l');
    const bool top = spec.corner.starts_with('t');
    const double centreX = left ? w / 2 + margin : W - margin - w / 2;
    const double centreY = top ? h / 2 + margin : H - margin - h / 2;
    return {centreX - w / 2, centreY - h / 2, w, h};
}

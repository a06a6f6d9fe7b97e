#include "app/settings/views/Thumb.h"

#include "app/settings/views/ThumbLoader.h"
#include "app/ui/AspectBox.h"
#include "app/ui/Palette.h"
#include "platform/symbols/Symbols.h"
#include "app/ui/RoundedOutline.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>

namespace {

const QColor kIndigo(0x58, 0x56, 0xd6);
const QColor kTeal(0x30, 0xb0, 0xc7);
constexpr int kThumbSymbol = 17;       // the title-2 size
constexpr int kShuffleSymbol = 13;
constexpr int kShufflePadding = 5;
constexpr double kShuffleCircleOpacity = 0.45;
constexpr int kCellGap = 1;
constexpr double kHeroRatio = 1.6;
constexpr double kHeroRadius = 14;
constexpr double kHeroBorderOpacity = 0.10;
constexpr int kShadowRadius = 10;
constexpr int kShadowDrop = 4;
constexpr double kThumbShadowOpacity = 0.18;
constexpr double kLoadingOpacity = 0.15;  // the plate shown while a picture is decoded

// Draws the symbol in white, `side` pixels, centred in `area`.
void drawSymbol(QPainter& painter, const QRectF& area, const std::string& symbol, int side) {
    const qreal scale = painter.device()->devicePixelRatioF();
    const QImage image = platform::Symbols::image(symbol, QSize(side, side) * scale, Qt::white);
    if (image.isNull()) return;
    QRectF target(0, 0, side, side);
    target.moveCenter(area.center());
    painter.drawImage(target, image);
}

// What stands where a picture is still being decoded.
void drawLoadingPlate(QPainter& painter, const QRectF& area) {
    painter.fillRect(area, ui::color(ui::ColorRole::secondary, kLoadingOpacity));
}

}  // namespace

Thumb::Thumb(std::optional<QImage> image, std::string icon, QWidget* parent)
    : QWidget(parent), image_(std::move(image)), icon_(std::move(icon)) {}

Thumb::Thumb(const PreviewPicture& picture, std::string icon, QSize size, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), loading_(picture.has_value()) {
    resize(size);
    if (!loading_) return;
    ThumbLoader::load(picture, size * devicePixelRatioF(), this, [this](std::optional<QImage> image) {
        image_ = std::move(image);
        loading_ = false;
        update();
    });
}

void Thumb::paint(QPainter& painter, const QRectF& target, const std::optional<QImage>& image, const std::string& icon) {
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    if (image && !image->isNull()) {
        // Fills the target with the aspect ratio kept; the overflow is clipped.
        const QSizeF size = QSizeF(image->size()).scaled(target.size(), Qt::KeepAspectRatioByExpanding);
        QRectF placed(QPointF(), size);
        placed.moveCenter(target.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(placed, *image);
    } else {
        QLinearGradient gradient(target.topLeft(), target.bottomRight());
        gradient.setColorAt(0, kIndigo);
        gradient.setColorAt(1, kTeal);
        painter.fillRect(target, gradient);
        drawSymbol(painter, target, icon, kThumbSymbol);
    }
    painter.restore();
}

void Thumb::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (loading_) drawLoadingPlate(painter, rect());
    else paint(painter, QRectF(rect()), image_, icon_);
}

ShuffleCollage::ShuffleCollage(const std::vector<EffectInfo>& effects, QSize cellCover, QWidget* parent)
    : QWidget(parent) {
    const std::size_t taken = std::min<std::size_t>(effects.size(), 4);
    cells_.reserve(taken);
    for (std::size_t index = 0; index < taken; ++index) {
        const EffectInfo& effect = effects[index];
        cells_.push_back({std::nullopt, effect.icon, effect.preview.has_value()});
        if (!effect.preview) continue;
        ThumbLoader::load(effect.preview, cellCover * devicePixelRatioF(), this, [this, index](std::optional<QImage> image) {
            cells_[index].image = std::move(image);
            cells_[index].loading = false;
            update();
        });
    }
}

int ShuffleCollage::cellsLoading() const {
    return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [](const Cell& cell) { return cell.loading; }));
}

void ShuffleCollage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double cellWidth = (width() - kCellGap) / 2.0;
    const double cellHeight = (height() - kCellGap) / 2.0;
    for (std::size_t index = 0; index < cells_.size(); ++index) {
        const double x = (index % 2) * (cellWidth + kCellGap);
        const double y = static_cast<double>(index / 2) * (cellHeight + kCellGap);
        const QRectF cell(x, y, cellWidth, cellHeight);
        if (cells_[index].loading) drawLoadingPlate(painter, cell);
        else Thumb::paint(painter, cell, cells_[index].image, cells_[index].icon);
    }
    const double circle = kShuffleSymbol + 2 * kShufflePadding;
    QRectF badge(0, 0, circle, circle);
    badge.moveCenter(QRectF(rect()).center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, static_cast<int>(255 * kShuffleCircleOpacity)));
    painter.drawEllipse(badge);
    drawSymbol(painter, badge, "shuffle", kShuffleSymbol);
}

Hero::Hero(QWidget* thumb, QWidget* parent)
    : QWidget(parent), box_(new ui::AspectBox(kHeroRatio, thumb, this)), border_(new ui::RoundedOutline(kHeroRadius, kHeroBorderOpacity, this)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QWidget* Hero::thumb() const { return box_->child(); }

void Hero::setThumb(QWidget* thumb) {
    box_->setChild(thumb);
    border_->raise();
    clipThumb();
}

// The frame leaves room for the shadow around it: its blur on every side and the drop below.
QRect Hero::frameRect() const {
    const QRect area = rect().adjusted(kShadowRadius, kShadowRadius - kShadowDrop, -kShadowRadius,
                                       -(kShadowRadius + kShadowDrop));
    return ui::AspectBox::fitted(area, kHeroRatio);
}

int Hero::heightForWidth(int width) const {
    const int inner = width - 2 * kShadowRadius;
    return static_cast<int>(std::lround(inner / kHeroRatio)) + 2 * kShadowRadius;
}

QSize Hero::sizeHint() const { return {480, heightForWidth(480)}; }

void Hero::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QRect frame = frameRect();
    box_->setGeometry(frame);
    border_->setGeometry(frame);
    border_->raise();
    clipThumb();
}

void Hero::clipThumb() {
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, box_->width(), box_->height()), kHeroRadius, kHeroRadius);
    box_->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void Hero::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF frame = QRectF(frameRect()).translated(0, kShadowDrop);
    // A soft shadow: rings of falling opacity spreading out to the blur radius.
    for (int ring = kShadowRadius; ring >= 1; --ring) {
        const double share = 1.0 - static_cast<double>(ring) / (kShadowRadius + 1);
        painter.setBrush(QColor(0, 0, 0, static_cast<int>(255 * kThumbShadowOpacity * share * share / kShadowRadius * 3)));
        painter.drawRoundedRect(frame.adjusted(-ring, -ring, ring, ring), kHeroRadius + ring, kHeroRadius + ring);
    }
}

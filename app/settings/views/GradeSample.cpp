#include "app/settings/views/GradeSample.h"

#include "app/foundation/SettingsModel.h"
#include "app/ui/AspectBox.h"
#include "app/ui/IconGroupBox.h"
#include "app/ui/Palette.h"
#include "app/ui/Typography.h"
#include "platform/gui/PaintBands.h"
#include "shared/NorvaGrade.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kSampleRatio = 1.6;
constexpr double kSampleRadius = 8;
constexpr double kGradeBorderOpacity = 0.12;

// The tint and then the black dim over a picture, as one colour laid over it once: its alpha is
// what the two let through between them, its colour the tint's share of it (no colour of its own
// from the dim). Null when the two leave the picture as it is.
QColor oneLayer(const NorvaGrade::Layers& grade) {
    const double tint = grade.tint.alphaF();
    const double through = (1 - tint) * (1 - grade.dim);
    const double alpha = 1 - through;
    if (alpha <= 0) return {};
    const double share = tint * (1 - grade.dim) / alpha;
    return QColor::fromRgbF(float(grade.tint.redF() * share), float(grade.tint.greenF() * share),
                            float(grade.tint.blueF() * share), float(alpha));
}

}  // namespace

// The layered picture of the sample: the picture (or gray), the tint, the black dim, a border.
class GradeSample::Layers : public QWidget {
public:
    Layers(SettingsModel& model, std::optional<QImage> picture, QWidget* parent)
        : QWidget(parent), model_(model), picture_(std::move(picture)) {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        // Every pixel is painted: the frame's surroundings in the panel's ground (see frameOverlay).
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setPicture(std::optional<QImage> picture) {
        picture_ = std::move(picture);
        placed_ = {};
        update();
    }

    // Draws again only when the settings change the grade: other settings leave the sample as it is.
    void followValues() {
        const NorvaGrade::Layers grade = NorvaGrade::layers(model_.values());
        if (grade.dim == shownGrade_.dim && grade.tint == shownGrade_.tint) return;
        update();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return static_cast<int>(std::lround(width / kSampleRatio)); }
    QSize sizeHint() const override { return {240, heightForWidth(240)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const NorvaGrade::Layers grade = NorvaGrade::layers(model_.values());
        shownGrade_ = grade;
        const QRectF frame = QRectF(ui::AspectBox::fitted(rect(), kSampleRatio));
        QPainter painter(this);
        painter.setClipRect(frame);
        if (picture_ && !picture_->isNull()) {
            const QImage& placed = placedPicture(frame.size() * devicePixelRatioF());
            QRectF target(QPointF(), QSizeF(placed.size()) / devicePixelRatioF());
            target.moveCenter(frame.center());
            painter.drawImage(target, placed);
        } else {
            painter.fillRect(frame, QColor(Qt::gray));
        }
        // One fill for both layers: a drag of the Dim slider blends the frame once per tick, in
        // bands that keep the fill on this thread.
        if (const QColor layer = oneLayer(grade); layer.isValid()) {
            for (const QRect& band : platform::paintBands(frame.toRect(), devicePixelRatioF()))
                painter.fillRect(band, layer);
        }
        painter.setClipping(false);
        painter.drawImage(QPointF(), frameOverlay());
    }

    void resizeEvent(QResizeEvent*) override { overlay_ = {}; }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::PaletteChange) overlay_ = {};
        QWidget::changeEvent(event);
    }

private:
    // The picture scaled once to cover the frame, aspect kept: a drag of the Dim slider paints it
    // at every tick.
    const QImage& placedPicture(QSizeF frame) {
        const QSize covering = QSizeF(picture_->size()).scaled(frame, Qt::KeepAspectRatioByExpanding).toSize();
        if (placed_.size() != covering)
            placed_ = picture_->scaled(covering, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return placed_;
    }

    // What lies over the grade, drawn once per size and palette: the panel's ground (the window's
    // colour under the panel's fill) outside the rounded frame, and the frame's border. A drag of
    // the Dim slider then draws rectangles and this picture only.
    const QImage& frameOverlay() {
        const qreal scale = devicePixelRatioF();
        if (!overlay_.isNull() && overlay_.devicePixelRatio() == scale) return overlay_;
        overlay_ = QImage(size() * scale, QImage::Format_ARGB32_Premultiplied);
        overlay_.setDevicePixelRatio(scale);
        overlay_.fill(Qt::transparent);
        const QRectF frame = QRectF(ui::AspectBox::fitted(rect(), kSampleRatio));
        QPainter painter(&overlay_);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath surroundings;
        surroundings.addRect(QRectF(rect()));
        surroundings.addRoundedRect(frame, kSampleRadius, kSampleRadius);  // odd-even fill leaves it out
        painter.fillPath(surroundings, palette().color(QPalette::Window));
        const ui::PanelFill ground = ui::IconGroupBox::kPanelFill;
        painter.fillPath(surroundings, ui::color(ground.role, ground.opacity));
        painter.setPen(QPen(ui::color(ui::ColorRole::primary, kGradeBorderOpacity), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), kSampleRadius - 0.5, kSampleRadius - 0.5);
        return overlay_;
    }

    SettingsModel& model_;
    std::optional<QImage> picture_;
    QImage placed_;
    QImage overlay_;
    NorvaGrade::Layers shownGrade_{-1, {}};
};

GradeSample::GradeSample(SettingsModel& model, std::optional<QImage> picture, QWidget* parent)
    : QWidget(parent), layers_(new Layers(model, std::move(picture), this)) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    stack->addWidget(layers_);
    auto* caption = new QLabel("Sample", this);
    ui::setTextStyle(caption, ui::TextStyle::caption);
    ui::setTextColor(caption, ui::ColorRole::secondary);
    stack->addWidget(caption, 0, Qt::AlignHCenter);
    connect(&model, &SettingsModel::valuesChanged, layers_, [layers = layers_] { layers->followValues(); });
}

void GradeSample::setPicture(std::optional<QImage> picture) { layers_->setPicture(std::move(picture)); }

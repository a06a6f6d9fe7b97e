#include "app/settings/views/GradeSample.h"

#include "app/foundation/SettingsModel.h"
#include "app/ui/AspectBox.h"
#include "app/ui/Palette.h"
#include "app/ui/Typography.h"
#include "shared/NorvaGrade.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kSampleRatio = 1.6;
constexpr double kSampleRadius = 8;
constexpr double kGradeBorderOpacity = 0.12;

}  // namespace

// The layered picture of the sample: the picture (or gray), the tint, the black dim, a border.
class GradeSample::Layers : public QWidget {
public:
    Layers(SettingsModel& model, std::optional<QImage> picture, QWidget* parent)
        : QWidget(parent), model_(model), picture_(std::move(picture)) {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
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
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(frame, kSampleRadius, kSampleRadius);
        painter.setClipPath(clip);
        if (picture_ && !picture_->isNull()) {
            const QImage& placed = placedPicture(frame.size() * devicePixelRatioF());
            QRectF target(QPointF(), QSizeF(placed.size()) / devicePixelRatioF());
            target.moveCenter(frame.center());
            painter.drawImage(target, placed);
        } else {
            painter.fillRect(frame, QColor(Qt::gray));
        }
        painter.fillRect(frame, grade.tint);
        painter.fillRect(frame, QColor(0, 0, 0, static_cast<int>(std::lround(255 * grade.dim))));
        painter.setClipping(false);
        painter.setPen(QPen(ui::color(ui::ColorRole::primary, kGradeBorderOpacity), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), kSampleRadius - 0.5, kSampleRadius - 0.5);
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

    SettingsModel& model_;
    std::optional<QImage> picture_;
    QImage placed_;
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

// Drift: soft coloured circles that wander slowly over the desktop along looping paths.
// Options: "driftCount" (how many circles) and "driftSize" (diameter in percent of the height).
#include "effects/common/EffectSettings.h"
#include "effects/common/SampleEffect.h"
#include "effects/common/Scatter.h"

#include "platform/saver/ClassRegistry.h"

#include <QColor>

#include <array>
#include <cmath>

namespace {

const std::array<QColor, 5> kPalette = {QColor(255, 94, 91), QColor(255, 196, 61), QColor(80, 200, 140),
                                        QColor(72, 149, 239), QColor(181, 101, 230)};

}  // namespace

class DriftEffect : public SampleEffect {
public:
    DriftEffect(const QRectF& frame, bool isPreview) : SampleEffect(frame, isPreview) {
        const platform::Dictionary values = EffectSettings::read();
        count_ = static_cast<int>(EffectSettings::number(values, "driftCount", 12, 3, 40));
        sizePercent_ = EffectSettings::number(values, "driftSize", 8, 2, 20);
    }

protected:
    void draw(QPainter& painter, const QSizeF& size, long frame) const override {
        const double t = frame / 30.0;
        const double radius = size.height() * sizePercent_ / 200.0;
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < count_; ++i) {
            const double speedX = 0.05 + 0.15 * scatter(i, 1), speedY = 0.05 + 0.15 * scatter(i, 2);
            const QPointF centre(size.width() * (0.5 + 0.42 * std::sin(t * speedX + 6.283 * scatter(i, 3))),
                                 size.height() * (0.5 + 0.42 * std::cos(t * speedY + 6.283 * scatter(i, 4))));
            QColor colour = kPalette[static_cast<std::size_t>(i) % kPalette.size()];
            QColor halo = colour;
            halo.setAlpha(90);
            painter.setBrush(halo);
            painter.drawEllipse(centre, radius * 1.25, radius * 1.25);
            painter.setBrush(colour);
            painter.drawEllipse(centre, radius, radius);
        }
    }

private:
    int count_ = 12;
    double sizePercent_ = 8;
};

NORVA_EXPORT_CLASS(DriftEffect)

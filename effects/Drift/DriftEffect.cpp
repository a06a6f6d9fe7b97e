// Drift: soft coloured circles that wander slowly over the desktop along looping paths.
// Options: "driftCount" (how many circles) and "driftSize" (diameter in percent of the height).
#include "effects/common/EffectSettings.h"
#include "effects/common/SampleEffect.h"
#include "effects/common/Scatter.h"

#include "platform/saver/ClassRegistry.h"

#include <QColor>

#include <array>
#include <cmath>
#include <vector>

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
        const double radius = radiusFor(size);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < count_; ++i) {
            const QPointF centre = centreOf(i, size, frame);
            QColor colour = kPalette[static_cast<std::size_t>(i) % kPalette.size()];
            QColor halo = colour;
            halo.setAlpha(90);
            painter.setBrush(halo);
            painter.drawEllipse(centre, radius * 1.25, radius * 1.25);
            painter.setBrush(colour);
            painter.drawEllipse(centre, radius, radius);
        }
    }

    // Each circle with its halo.
    std::vector<Footprint> footprints(const QSizeF& size, long frame) const override {
        const double haloRadius = radiusFor(size) * 1.25;
        std::vector<Footprint> parts;
        for (int i = 0; i < count_; ++i) {
            const QPointF centre = centreOf(i, size, frame);
            parts.push_back(boxFootprint(QRectF(centre.x() - haloRadius, centre.y() - haloRadius, 2 * haloRadius,
                                                2 * haloRadius)));
        }
        return parts;
    }

private:
    double radiusFor(const QSizeF& size) const { return size.height() * sizePercent_ / 200.0; }

    static QPointF centreOf(int i, const QSizeF& size, long frame) {
        const double t = frame / 30.0;
        const double speedX = 0.05 + 0.15 * scatter(i, 1), speedY = 0.05 + 0.15 * scatter(i, 2);
        return {size.width() * (0.5 + 0.42 * std::sin(t * speedX + 6.283 * scatter(i, 3))),
                size.height() * (0.5 + 0.42 * std::cos(t * speedY + 6.283 * scatter(i, 4)))};
    }

    int count_ = 12;
    double sizePercent_ = 8;
};

NORVA_EXPORT_CLASS(DriftEffect)

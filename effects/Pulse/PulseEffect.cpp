// Pulse: rings that grow from the middle of the screen and start again, around a solid disc that
// always sits at the very centre (a fixed spot to look for in captured frames).
// Options: "pulseRings" (how many rings at once) and "pulseColor" ("amber", "violet" or "teal").
#include "effects/common/EffectSettings.h"
#include "effects/common/SampleEffect.h"

#include "platform/saver/ClassRegistry.h"

#include <QColor>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

QColor colourNamed(const std::string& name) {
    if (name == "violet") return QColor(170, 90, 255);
    if (name == "teal") return QColor(20, 200, 190);
    return QColor(255, 176, 32);
}

}  // namespace

class PulseEffect : public SampleEffect {
public:
    PulseEffect(const QRectF& frame, bool isPreview) : SampleEffect(frame, isPreview) {
        const platform::Dictionary values = EffectSettings::read();
        rings_ = static_cast<int>(EffectSettings::number(values, "pulseRings", 4, 1, 8));
        colour_ = colourNamed(EffectSettings::choice(values, "pulseColor", {"amber", "violet", "teal"}, "amber"));
    }

protected:
    void draw(QPainter& painter, const QSizeF& size, long frame) const override {
        const QPointF centre = centreOf(size);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour_, penWidth(size)));
        for (int k = 0; k < rings_; ++k) {
            if (const std::optional<double> radius = ringRadius(k, size, frame))
                painter.drawEllipse(centre, *radius, *radius);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour_);
        painter.drawEllipse(centre, discRadius(size), discRadius(size));
    }

    // Each ring as the area its stroke covers, then the disc.
    std::vector<Footprint> footprints(const QSizeF& size, long frame) const override {
        const QPointF centre = centreOf(size);
        const double halfPen = penWidth(size) / 2;
        std::vector<Footprint> parts;
        for (int k = 0; k < rings_; ++k) {
            const std::optional<double> radius = ringRadius(k, size, frame);
            parts.push_back(radius ? ringFootprint(centre, *radius - halfPen, *radius + halfPen) : Footprint{});
        }
        const double disc = discRadius(size);
        parts.push_back(boxFootprint(QRectF(centre.x() - disc, centre.y() - disc, 2 * disc, 2 * disc)));
        return parts;
    }

private:
    static QPointF centreOf(const QSizeF& size) { return {size.width() / 2, size.height() / 2}; }
    static double shortSide(const QSizeF& size) { return std::min(size.width(), size.height()); }
    static double penWidth(const QSizeF& size) { return std::max(3.0, shortSide(size) / 80.0); }
    static double discRadius(const QSizeF& size) { return shortSide(size) * 0.06; }

    // Ring k's radius on a frame; nothing while it is still too small to draw.
    std::optional<double> ringRadius(int k, const QSizeF& size, long frame) const {
        const double reach = std::hypot(size.width(), size.height()) / 2;
        const double phase = std::fmod(frame / 90.0, 1.0);
        const double radius = std::fmod(phase + double(k) / rings_, 1.0) * reach;
        if (radius > shortSide(size) * 0.08) return radius;
        return std::nullopt;
    }

    int rings_ = 4;
    QColor colour_;
};

NORVA_EXPORT_CLASS(PulseEffect)

// Rain: straight streaks falling down the desktop at slightly different speeds.
// Options: "rainDensity" (how many streaks) and "rainColor" ("blue", "green" or "white").
#include "effects/common/EffectSettings.h"
#include "effects/common/SampleEffect.h"
#include "effects/common/Scatter.h"

#include "platform/saver/ClassRegistry.h"

#include <QColor>
#include <QPen>

#include <cmath>
#include <vector>

namespace {

QColor colourNamed(const std::string& name) {
    if (name == "green") return QColor(80, 220, 120);
    if (name == "white") return QColor(240, 240, 240);
    return QColor(70, 150, 255);
}

double fraction(double value) { return value - std::floor(value); }

}  // namespace

class RainEffect : public SampleEffect {
public:
    RainEffect(const QRectF& frame, bool isPreview) : SampleEffect(frame, isPreview) {
        const platform::Dictionary values = EffectSettings::read();
        density_ = static_cast<int>(EffectSettings::number(values, "rainDensity", 80, 10, 200));
        colour_ = colourNamed(EffectSettings::choice(values, "rainColor", {"blue", "green", "white"}, "blue"));
    }

protected:
    void draw(QPainter& painter, const QSizeF& size, long frame) const override {
        painter.setPen(QPen(colour_, penWidth(size), Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < density_; ++i) {
            const QPointF top = topOf(i, size, frame);
            painter.drawLine(top, top + QPointF(0, streakLength(size)));
        }
    }

    // Each streak with its round caps.
    std::vector<Footprint> footprints(const QSizeF& size, long frame) const override {
        const double halfPen = penWidth(size) / 2;
        std::vector<Footprint> parts;
        for (int i = 0; i < density_; ++i) {
            const QPointF top = topOf(i, size, frame);
            parts.push_back(boxFootprint(
                QRectF(top.x() - halfPen, top.y() - halfPen, 2 * halfPen, streakLength(size) + 2 * halfPen)));
        }
        return parts;
    }

private:
    static double streakLength(const QSizeF& size) { return std::max(6.0, size.height() * 0.08); }
    static double penWidth(const QSizeF& size) { return std::max(2.0, size.height() / 300.0); }

    static QPointF topOf(int i, const QSizeF& size, long frame) {
        const double length = streakLength(size);
        const double speed = 0.008 + 0.006 * scatter(i, 2);
        const double travel = fraction(scatter(i, 3) + frame * speed);
        return {scatter(i, 1) * size.width(), travel * (size.height() + length) - length};
    }

    int density_ = 80;
    QColor colour_;
};

NORVA_EXPORT_CLASS(RainEffect)

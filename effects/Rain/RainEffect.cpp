// Rain: straight streaks falling down the desktop at slightly different speeds.
// Options: "rainDensity" (how many streaks) and "rainColor" ("blue", "green" or "white").
#include "effects/common/EffectSettings.h"
#include "effects/common/SampleEffect.h"
#include "effects/common/Scatter.h"

#include "platform/saver/ClassRegistry.h"

#include <QColor>
#include <QPen>

#include <cmath>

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
        const double length = std::max(6.0, size.height() * 0.08);
        painter.setPen(QPen(colour_, std::max(2.0, size.height() / 300.0), Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < density_; ++i) {
            const double x = scatter(i, 1) * size.width();
            const double speed = 0.008 + 0.006 * scatter(i, 2);
            const double travel = fraction(scatter(i, 3) + frame * speed);
            const double y = travel * (size.height() + length) - length;
            painter.drawLine(QPointF(x, y), QPointF(x, y + length));
        }
    }

private:
    int density_ = 80;
    QColor colour_;
};

NORVA_EXPORT_CLASS(RainEffect)

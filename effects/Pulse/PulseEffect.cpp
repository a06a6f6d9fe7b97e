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
        const QPointF centre(size.width() / 2, size.height() / 2);
        const double shortSide = std::min(size.width(), size.height());
        const double reach = std::hypot(size.width(), size.height()) / 2;
        const double phase = std::fmod(frame / 90.0, 1.0);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour_, std::max(3.0, shortSide / 80.0)));
        for (int k = 0; k < rings_; ++k) {
            const double radius = std::fmod(phase + double(k) / rings_, 1.0) * reach;
            if (radius > shortSide * 0.08) painter.drawEllipse(centre, radius, radius);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour_);
        painter.drawEllipse(centre, shortSide * 0.06, shortSide * 0.06);
    }

private:
    int rings_ = 4;
    QColor colour_;
};

NORVA_EXPORT_CLASS(PulseEffect)

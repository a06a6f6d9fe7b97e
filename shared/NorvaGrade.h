#pragma once
// The colour grade: four look settings ("dim", "tintEnabled", "tintStrength", "tintColor") turned
// into a dim amount and a tint colour, and a click-through overlay that lays them over a view
// (the tint below, the black dim above). Also the "#RRGGBB" form the tint colour is stored in.
#include "platform/core/Value.h"

#include <QColor>

#include <optional>
#include <string>

namespace platform {
class View;
}

namespace NorvaGrade {

// The default tint colour: sRGB red 1.0, green 0.8, blue 0.5.
QColor defaultTint();

// A fraction as it is, a whole number as a fraction; nothing for any other value or none.
std::optional<double> num(const std::optional<platform::Value>& value);

struct Layers {
    double dim = 0;  // 0...1: the alpha of the black dim layer
    QColor tint;     // the tint colour with its alpha; fully transparent when the tint is off
};

// The dim and the tint that the settings ask for.
Layers layers(const platform::Dictionary& values);

// Adds the grade overlay above all subviews of `view`, spanning its bounds and resizing with it,
// and gives it (owned by `view`). Nothing is added when there is neither dim nor tint.
platform::View* install(platform::View* view, const platform::Dictionary& values);

// "#RRGGBB" in upper case; each sRGB component is limited to 0...1 first, so the text always
// reads back.
std::string hex(const QColor& colour);

// The opaque sRGB colour of "#RRGGBB" or "RRGGBB" (spaces and tabs around are ignored); nothing
// for anything else.
std::optional<QColor> color(const std::optional<std::string>& hex);

}  // namespace NorvaGrade

#pragma once
// The app's colour roles. Text and background roles follow the application palette (light or dark);
// the named colours are fixed. Any role can be taken at an opacity.
#include <QColor>

class QWidget;

namespace ui {

enum class ColorRole {
    primary,           // text
    secondary,         // secondary text: the text colour at 55 %
    accent,            // the palette's highlight
    windowBackground,  // the palette's window colour
    selectedText,      // text on a selected row: the palette's highlighted text
    green,
    orange,
    red,
    purple,
};

// The role's colour, its alpha multiplied by `opacity` (0 to 1).
QColor color(ColorRole role, double opacity = 1.0);

// Makes the widget draw its text (foreground) in the role's colour.
void setTextColor(QWidget* widget, ColorRole role, double opacity = 1.0);

}  // namespace ui

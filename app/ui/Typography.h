#pragma once
// The app's text styles as fonts. Sizes are pixel sizes (a 13-point style is setPixelSize(13)), so
// text has the same size on every screen and in every rendered picture.
#include <QFont>

class QWidget;

namespace ui {

enum class TextStyle {
    title,     // 22, regular
    headline,  // 13, semibold
    body,      // 13, regular
    callout,   // 12, regular
    caption,   // 10, regular
};

// The application's font at the style's pixel size and weight.
QFont font(TextStyle style);

// The application's font at `pixelSize` with `weight`.
QFont systemFont(int pixelSize, QFont::Weight weight = QFont::Normal);

// Sets the widget's font to the style.
void setTextStyle(QWidget* widget, TextStyle style);

}  // namespace ui

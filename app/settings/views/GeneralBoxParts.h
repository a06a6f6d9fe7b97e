#pragma once
// The pieces the General page's boxes are built from: the titled box with its content inset, plain
// texts, buttons with a symbol, and the switch and slider rows.
#include "app/ui/Typography.h"

#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace ui {
class IconGroupBox;
class Switch;
class TenthsSlider;
}  // namespace ui

namespace GeneralBoxParts {

// Gives a box of the page its content inset: 8 pixels on every side, 10 between rows.
void insetContent(ui::IconGroupBox& box);

// The product's name.
QString product();

// A plain text that wraps, in the style, in the secondary colour when asked.
QLabel* textLabel(const QString& text, ui::TextStyle style, bool secondary = false);

// A button in the body style with a symbol before its title.
QPushButton* symbolButton(const char* symbol, const QString& title);

// A horizontal layout of `holder` without margins.
QHBoxLayout* bareRow(QWidget* holder, int spacing);

// A switch at the right end of a row whose left side holds its title and, under it, the detail in
// the caption style. The switch is stored in `toggle`.
QWidget* switchRow(ui::Switch*& toggle, const QString& title, const QString& detail = {});

// A continuous slider over 0…100, stored in `slider`, with its end texts in the caption style under
// it.
QWidget* sliderWithEnds(ui::TenthsSlider*& slider, const QString& low, const QString& high);

}  // namespace GeneralBoxParts

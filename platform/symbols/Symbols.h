#pragma once
// Named symbol images. The app names its icons by dotted symbol names ("fish", "sparkles",
// "circle.grid.3x3", ...); each name is drawn by an SVG of our own in this library's resources.
// A name can be drawn exactly when the table has it.
//
// Symbols are template images: one colour on a transparent ground, tinted where they are drawn.
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>

#include <string>
#include <string_view>
#include <vector>

namespace platform::Symbols {

// True when the table has a symbol of that name.
bool has(std::string_view name);

// Every symbol name in the table, sorted.
const std::vector<std::string>& names();

// The symbol as an icon that draws sharply at any size, in the palette's text colour for its
// mode. A null icon for a name the table lacks.
QIcon icon(std::string_view name);

// The symbol drawn in `color` on a transparent ground, fitted into `size` and centred. A null
// image for a name the table lacks or an empty size.
QImage image(std::string_view name, QSize size, const QColor& color = Qt::black);

}  // namespace platform::Symbols

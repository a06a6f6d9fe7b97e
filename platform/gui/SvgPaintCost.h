#pragma once
// What drawing an SVG document costs, found without drawing it: the document is drawn once onto a
// device that only adds up, for each shape, stroke, picture and run of text, the pixels of its
// bounding box on the device (clipped to it) plus a fixed amount for the shape itself. Drawing
// time grows with that sum: large translucent shapes stacked over each other, or a great many
// small ones, each cost what they cover.
#include <QSize>

#include <cstdint>

class QSvgRenderer;

namespace platform::SvgPaintCost {

// What a shape costs beyond the pixels it covers (setting up its outline and its edges).
constexpr std::int64_t kPixelsPerShape = 2'000;
// How many times over the drawing may cover the picture before it is too costly to draw: a stroke
// counts its whole bounding box, so line art needs room; 64 layers of plain translucent fill take
// about a tenth of a second at 1024 x 1024.
constexpr std::int64_t kMaxLayers = 64;

// The pixels the document would paint, as above, when drawn into `size` pixels.
std::int64_t paintedPixels(QSvgRenderer& renderer, QSize size);

// Whether the document is cheap enough to draw into `size` pixels: it paints at most kMaxLayers
// times the pixels of `size` (and of a 1024 x 1024 picture, for small ones).
bool isAffordable(QSvgRenderer& renderer, QSize size);

}  // namespace platform::SvgPaintCost

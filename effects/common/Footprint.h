#pragma once
// Where the parts of an effect's frame lie, so that a frame repaints only what changed. A part is
// one thing the effect draws (a circle, a streak, a ring); its footprint holds the exact box of its
// drawing, which decides whether it changed, and a few rectangles that together cover every pixel
// that drawing may touch, antialiasing included. An effect gives the footprints of a frame in the
// same order on every frame.
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <cstddef>
#include <vector>

struct Footprint {
    QRectF extent;             // the same extent draws the same pixels
    std::vector<QRect> area;   // together cover every pixel the drawing may touch
};

// A part whose drawing stays inside `extent`.
Footprint boxFootprint(const QRectF& extent);

// A ring drawn between the radii `inner` and `outer` around `centre`: the four bands of its box
// that lie outside the square inscribed in its hole.
Footprint ringFootprint(const QPointF& centre, double inner, double outer);

// The rectangles that may differ between two frames: the areas of every part whose extent
// changed, in both frames (one box over both when a one-box part moved less than its size), and
// of the parts that only one of the frames has.
std::vector<QRect> changedArea(const std::vector<Footprint>& before, const std::vector<Footprint>& after);

// At most `most` rectangles (at least one) covering all of `rects`: the two whose joint bounding
// box grows the covered area least are merged into it, again and again. Empty rectangles are
// dropped first. Few large rectangles repaint and reach the screen faster than many small ones.
std::vector<QRect> coarsened(std::vector<QRect> rects, std::size_t most);

#pragma once
// Where the parts of an effect's frame lie, so that a frame repaints only what changed. A part is
// one thing the effect draws (a circle, a streak, a ring); its footprint holds the exact box of its
// drawing, which decides whether it changed, and the pixels that drawing may touch, antialiasing
// included. An effect gives the footprints of a frame in the same order on every frame.
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>

#include <vector>

struct Footprint {
    QRectF extent;  // the same extent draws the same pixels
    QRegion area;   // every pixel the drawing may touch
};

// A part whose drawing stays inside `extent`.
Footprint boxFootprint(const QRectF& extent);

// A ring drawn between the radii `inner` and `outer` around `centre`, its area cut to `clip`:
// horizontal bands that cover the ring and leave out most of its hole.
Footprint ringFootprint(const QPointF& centre, double inner, double outer, const QRect& clip);

// The pixels that may differ between two frames: the areas of every part whose extent changed, in
// both frames, and of the parts that only one of the frames has.
QRegion changedArea(const std::vector<Footprint>& before, const std::vector<Footprint>& after);

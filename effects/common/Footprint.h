#pragma once
// Where the parts of an effect's frame lie, so that a frame repaints only what changed. A part is
// one thing the effect draws (a circle, a streak, a ring); its footprint holds the exact box of its
// drawing, which decides whether it changed, and a few rectangles that together cover every pixel
// that drawing may touch, antialiasing included. An effect gives the footprints of a frame in the
// same order on every frame.
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>

#include <vector>

// The height of the rows of the grid that the repaint areas are cut along. Areas on one grid join
// into few rectangles (one row: a few runs), however many parts they come from; shorter rows fit
// slanted and curved drawings more tightly but give more rectangles, each of which costs a pass
// over every layer and a copy to the X server. 48 costs least at 1920x1080.
constexpr int kCoverRowHeight = 48;

struct Footprint {
    QRectF extent;             // the same extent draws the same pixels
    std::vector<QRect> area;   // together cover every pixel the drawing may touch
};

// A part whose drawing stays inside `extent`.
Footprint boxFootprint(const QRectF& extent);

// A ring drawn between the radii `inner` and `outer` around `centre`: in each grid row it crosses,
// the run from its outer edge to its hole on either side, or one run where the row misses the hole.
Footprint ringFootprint(const QPointF& centre, double inner, double outer);

// The rectangles that may differ between two frames: the areas of every part whose extent
// changed, in both frames (one box over both when a one-box part moved less than its size), and
// of the parts that only one of the frames has.
std::vector<QRect> changedArea(const std::vector<Footprint>& before, const std::vector<Footprint>& after);

// Every pixel of `rects` inside `bounds`, each rectangle widened to whole grid rows and the runs
// that overlap or touch within a row joined: a region whose rectangles are the rows' runs, built
// in one sort rather than by adding rectangles one by one.
QRegion rowCover(const std::vector<QRect>& rects, const QRect& bounds);

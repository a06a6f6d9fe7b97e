#pragma once
// Scrolling the settings window before its picture is taken (LUMORA_SHOT_SCROLL: a distance in
// points from the top of the page, 0 showing the top). Main thread only.
#include <QWidgetList>

#include <optional>

class QScrollArea;
class QWidget;

namespace ShotScroll {

// The scroll position for a distance from the top: the distance itself for a document whose y
// grows downwards (flipped); otherwise the position from the bottom, never below 0, so a distance
// larger than the page pins the page at its bottom.
double target(double distance, bool flipped, double documentHeight, double visibleHeight);

// Depth first over each window's content, windows in the order given: the first scroll area that
// holds a page and is itself wider than 400 points; null when there is none.
QScrollArea* scroller(const QWidgetList& windows);

// Scrolls the first scroller of the app's windows (in the order they were made) to the distance;
// nothing when the app has none.
void scrollApp(double distance);

}  // namespace ShotScroll

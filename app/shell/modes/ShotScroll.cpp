#include "app/shell/modes/ShotScroll.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace ShotScroll {

namespace {

constexpr int kMinimumWidth = 400;
// Laying a window out can ask for more layouts below it (the page inside the scroll area); a few
// rounds settle any page the app builds.
constexpr int kLayoutRounds = 4;

QScrollArea* search(QWidget& view) {
    auto* area = qobject_cast<QScrollArea*>(&view);
    if (area && area->widget() && area->width() > kMinimumWidth) return area;
    for (QObject* child : view.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow()) continue;
        if (QScrollArea* found = search(*widget)) return found;
    }
    return nullptr;
}

}  // namespace

double target(double distance, bool flipped, double documentHeight, double visibleHeight) {
    if (flipped) return distance;
    return std::max(0.0, documentHeight - visibleHeight - distance);
}

QScrollArea* scroller(const QWidgetList& windows) {
    for (QWidget* window : windows)
        if (window)
            if (QScrollArea* found = search(*window)) return found;
    return nullptr;
}

void scrollApp(double distance) {
    // A window shown a moment ago may still wait for its layout: without it the page has neither
    // its width nor its height, and the scroll would be clamped to a range that is not the page's.
    for (int round = 0; round < kLayoutRounds; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidgetList windows;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->handle()) continue;  // never made on screen
        for (QWidget* widget : widgets)
            if (widget->windowHandle() == window) windows.append(widget);
    }
    QScrollArea* area = scroller(windows);
    if (!area) return;
    // A widget's y grows downwards: the page is always flipped.
    const double y = target(distance, true, area->widget()->height(), area->viewport()->height());
    area->verticalScrollBar()->setValue(static_cast<int>(std::lround(y)));
}

}  // namespace ShotScroll

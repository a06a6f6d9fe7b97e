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
    QWidgetList windows;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->handle()) continue;  // never made on screen
        QWidget* widget = QWidget::find(window->winId());
        if (widget && widget->isWindow()) windows.append(widget);
    }
    QScrollArea* area = scroller(windows);
    if (!area) return;
    // A widget's y grows downwards: the page is always flipped.
    const double y = target(distance, true, area->widget()->height(), area->viewport()->height());
    area->verticalScrollBar()->setValue(static_cast<int>(std::lround(y)));
}

}  // namespace ShotScroll

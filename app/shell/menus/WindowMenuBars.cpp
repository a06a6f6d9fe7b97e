#include "app/shell/menus/WindowMenuBars.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMenuBar>
#include <QWidget>

WindowMenuBars::WindowMenuBars(Wants wants, Fill fill, QObject* parent)
    : QObject(parent), wants_(std::move(wants)), fill_(std::move(fill)) {
    qApp->installEventFilter(this);
}

WindowMenuBars::~WindowMenuBars() {
    if (qApp) qApp->removeEventFilter(this);
}

void WindowMenuBars::install(QWidget& window) {
    QLayout* layout = window.layout();
    if (!layout || layout->menuBar() || !wants_(window)) return;
    auto* bar = new QMenuBar(&window);
    fill_(*bar);
    layout->setMenuBar(bar);
}

bool WindowMenuBars::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow()) install(*widget);
    }
    return QObject::eventFilter(watched, event);
}

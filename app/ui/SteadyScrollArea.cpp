#include "app/ui/SteadyScrollArea.h"

#include <QApplication>

namespace ui {

SteadyScrollArea::SteadyScrollArea(QWidget* parent) : QScrollArea(parent) {}

bool SteadyScrollArea::focusNextPrevChild(bool next) {
    // Qt hides or disables the focused control first and then asks for the next one; a Tab comes
    // from a control that is still shown and enabled.
    const QWidget* leaving = QApplication::focusWidget();
    if (leaving && (!leaving->isVisible() || !leaving->isEnabled())) return QWidget::focusNextPrevChild(next);
    return QScrollArea::focusNextPrevChild(next);
}

}  // namespace ui

#pragma once
// Shows or hides a widget only when that changes it. Qt lays a widget out again at every show, also
// when it is shown already, so a view that sets the visibility of its pieces at each refresh would
// otherwise lay every piece out at each refresh. Main thread only.
#include <QWidget>

namespace ui {

inline void setShown(QWidget& widget, bool shown) {
    if (widget.isHidden() == !shown) return;
    widget.setVisible(shown);
}

}  // namespace ui

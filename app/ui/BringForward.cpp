#include "app/ui/BringForward.h"

#include "platform/gui/AppState.h"

#include <QWidget>

namespace ui {

void bringForward(QWidget& window) {
    // Before the show, so that a hidden window is mapped as a normal one, not as an icon.
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    platform::AppState::shared().activate(&window);
}

}  // namespace ui

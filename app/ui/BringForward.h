#pragma once
// Bringing one of the app's windows to the front: shown, back from minimised, raised and made the
// active window. "Hide" minimises every window of the app and a show alone leaves a minimised
// window iconic, so every window the app brings forward comes through here. The window's other
// states (maximised, full screen) stay as they are. Main thread only.
class QWidget;

namespace ui {

void bringForward(QWidget& window);

}  // namespace ui

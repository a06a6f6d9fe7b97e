#pragma once
// Where the app's windows first appear.
class QWidget;

namespace ui {

// Moves the window so that its frame lies centred on the primary screen's available area, at its
// current size; nothing happens without a screen. Before the first show the frame is not known yet
// and the window's own size stands for it.
void centreOnPrimaryScreen(QWidget& window);

}  // namespace ui

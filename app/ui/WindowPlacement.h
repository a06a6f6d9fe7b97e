#pragma once
// Where the app's windows first appear.
class QWidget;

namespace ui {

// Moves the window so that it lies centred on the primary screen's available area, at its current
// size; nothing happens without a screen.
void centreOnPrimaryScreen(QWidget& window);

}  // namespace ui

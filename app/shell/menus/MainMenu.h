#pragma once
// The app's main menu, one menu bar per window: the application menu ("Lumora": About, Settings…,
// Hide, Close Window, Quit Completely), File (Close), Edit (Undo, Cut, Copy, Paste, Select All) and
// Help. Items without an action of their own go to the window or widget that has the focus. Main
// thread only.
#include <functional>

class QMenuBar;

namespace MainMenu {

struct Actions {
    std::function<void()> showAbout;
    std::function<void()> showSettings;
    std::function<void()> quitCompletely;
};

// Appends the menus to the bar.
void fill(QMenuBar& bar, const Actions& actions);

}  // namespace MainMenu

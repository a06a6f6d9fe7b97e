#pragma once
// The screen choice behind NorvaDisplay::screen, on plain geometry so that every rule can be
// tried without real screens. Screens are given by their frames in one coordinate system with
// the window's frame; results are indexes into that list.
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace NorvaDisplay {

struct ScreenQuery {
    std::vector<QRectF> screens;         // the system's screens, in its order
    std::optional<QRectF> windowFrame;   // the view's window frame; nothing without a window
    std::optional<int> windowScreen;     // the screen the window reports, as an index
    QSizeF boundsSize;                   // the view's own bounds size
    std::optional<int> mainScreen;       // the main screen, as an index
};

// The index of the chosen screen; nothing only when there is no screen.
std::optional<int> chooseScreen(const ScreenQuery& query);

}  // namespace NorvaDisplay

#pragma once
// The app's own windows as a window list, and pictures of one of them. A window's number is its
// current native id (QWindow::winId, the same as its widget's QWidget::winId; it changes when the
// native window is made again). Layers follow the usual desktop order: kNormalLayer for ordinary
// windows, kFloatingLayer for windows kept above the others (Qt::WindowStaysOnTopHint), and
// kPopUpMenuLayer for open menus and other pop-ups. Main thread only.
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform::WindowShots {

constexpr int kNormalLayer = 0;
constexpr int kFloatingLayer = 3;
constexpr int kPopUpMenuLayer = 101;

struct OnScreenWindow {
    unsigned long long number = 0;
    int layer = kNormalLayer;
    QWidget* widget = nullptr;
};

// The app's shown top-level windows, front to back: open pop-ups first (the most recent first),
// then the active window, then floating windows, then the others, the most recently made first.
std::vector<OnScreenWindow> onScreen();

// The first shown window of the app with that number; nothing when there is none.
std::optional<OnScreenWindow> find(unsigned long long number);

// Writes a PNG of the window's client area (no frame, no shadow) to the path, whole and
// atomically. False, with nothing written, when the app shows no window with that number or the
// picture cannot be written.
bool capture(unsigned long long windowNumber, const std::string& pngPath);

}  // namespace platform::WindowShots

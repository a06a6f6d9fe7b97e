#include "platform/gui/WindowShots.h"

#include "platform/core/Files.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform::WindowShots {

namespace {

int layerOf(const QWindow& window) {
    const Qt::WindowType type = window.type();
    if (type == Qt::Popup || type == Qt::ToolTip) return kPopUpMenuLayer;
    if (window.flags().testFlag(Qt::WindowStaysOnTopHint)) return kFloatingLayer;
    return kNormalLayer;
}

// Front-to-back rank of a window of the given layer: pop-ups, the active window, floating
// windows, the others.
int rank(const OnScreenWindow& entry, const QWidget* active) {
    if (entry.layer == kPopUpMenuLayer) return 0;
    if (entry.widget == active) return 1;
    if (entry.layer == kFloatingLayer) return 2;
    return 3;
}

// The top-level widget that shows through `window`. Looked up through the window itself, not its
// native id: a widget whose native window was made again (as changing some window flags of a shown
// window does) keeps no entry under its new id on every platform.
QWidget* widgetOf(const QWindow* window) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window) return widget;
    return nullptr;
}

}  // namespace

std::vector<OnScreenWindow> onScreen() {
    std::vector<OnScreenWindow> windows;
    const QWindowList all = QGuiApplication::topLevelWindows();  // in the order they were made
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        QWindow* window = *it;
        if (!window->isVisible()) continue;
        QWidget* widget = widgetOf(window);
        if (!widget || !widget->isVisible() || !widget->isWindow()) continue;
        windows.push_back({static_cast<unsigned long long>(window->winId()), layerOf(*window), widget});
    }
    const QWidget* active = QApplication::activeWindow();
    std::stable_sort(windows.begin(), windows.end(), [active](const OnScreenWindow& a, const OnScreenWindow& b) {
        return rank(a, active) < rank(b, active);
    });
    return windows;
}

std::optional<OnScreenWindow> find(unsigned long long number) {
    for (const OnScreenWindow& window : onScreen())
        if (window.number == number) return window;
    return std::nullopt;
}

bool capture(unsigned long long windowNumber, const std::string& pngPath) {
    auto window = find(windowNumber);
    if (!window) return false;
    const QImage picture = window->widget->grab().toImage();
    if (picture.isNull()) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) return false;
    return Files::writeAtomically(pngPath, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))
        .ok();
}

}  // namespace platform::WindowShots

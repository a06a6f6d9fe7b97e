#include "app/shell/demo/DemoWindows.h"

#include "app/foundation/Catalog.h"
#include "platform/gui/WindowShots.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace DemoWindows {

std::string settingsTitle() { return Catalog::productName + " Settings"; }

QWidget* settingsWindow() {
    const QString title = QString::fromStdString(settingsTitle());
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowTitle() == title) return widget;
    return nullptr;
}

std::optional<unsigned long long> windowID() {
    QWidget* window = settingsWindow();
    if (!window || !window->isVisible()) return std::nullopt;
    for (const auto& entry : platform::WindowShots::onScreen())
        if (entry.widget == window) return entry.number;
    return std::nullopt;
}

void shoot(const std::string& pngPath) {
    if (auto number = windowID()) platform::WindowShots::capture(*number, pngPath);
}

void makeFloating() {
    QWidget* window = settingsWindow();
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
    const Qt::WindowFlags flags = window->windowFlags() | Qt::WindowStaysOnTopHint;
    // setWindowFlags would hide a shown window and make its native window again, under a new
    // number; the existing native window takes the flag as it is.
    window->overrideWindowFlags(flags);
    if (QWindow* handle = window->windowHandle()) handle->setFlags(flags);
    window->raise();
}

}  // namespace DemoWindows

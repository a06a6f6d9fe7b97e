#include "app/shell/demo/DemoWindows.h"

#include "app/foundation/Catalog.h"
#include "platform/gui/WindowShots.h"

#include <QApplication>
#include <QWidget>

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
    const auto number = static_cast<unsigned long long>(window->winId());
    for (const auto& entry : platform::WindowShots::onScreen())
        if (entry.number == number) return number;
    return std::nullopt;
}

void shoot(const std::string& pngPath) {
    if (auto number = windowID()) platform::WindowShots::capture(*number, pngPath);
}

void makeFloating() {
    QWidget* window = settingsWindow();
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);  // hides the window
    if (shown) window->show();
}

}  // namespace DemoWindows

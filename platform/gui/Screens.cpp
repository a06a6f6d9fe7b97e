#include "platform/gui/Screens.h"

#include "platform/gui/ScreenDisplayList.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform::Screens {

QList<QScreen*> all() { return QGuiApplication::screens(); }

std::uint32_t displayID(const QScreen* screen) {
    if (!screen) return 0;
    const qsizetype index = all().indexOf(const_cast<QScreen*>(screen));
    if (index < 0) return 0;
    if (const auto id = ScreenDisplayList::idOf(*screen)) return *id;
    return static_cast<std::uint32_t>(index + 1);
}

QScreen* screenOf(const QWidget* view) {
    if (!view) return nullptr;
    const QWindow* window = view->window()->windowHandle();
    return window ? window->screen() : nullptr;
}

double backingScale(const QScreen* screen) { return screen ? screen->devicePixelRatio() : 0.0; }

}  // namespace platform::Screens

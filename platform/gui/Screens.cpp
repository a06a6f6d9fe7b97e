#include "platform/gui/Screens.h"

#include "platform/capture/x11/RandrMonitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace platform::Screens {

namespace {

// The id of the listed display that Qt's xcb platform made the screen of: it names each screen
// after its RandR monitor (after its output without RandR 1.5). Asked on the GUI's own connection,
// which made the screens, and asked each time: a change of monitors may change the ids.
std::optional<std::uint32_t> listedDisplayID(const QScreen& screen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return std::nullopt;
    const QByteArray name = screen.name().toLocal8Bit();  // as Qt matches monitor names itself
    for (const ListedDisplay& display : platform::x11::listedDisplays(x11->display()))
        if (QByteArray::fromStdString(display.name) == name) return display.id;
    return std::nullopt;
}

}  // namespace

QList<QScreen*> all() { return QGuiApplication::screens(); }

std::uint32_t displayID(const QScreen* screen) {
    if (!screen) return 0;
    const qsizetype index = all().indexOf(const_cast<QScreen*>(screen));
    if (index < 0) return 0;
    if (const auto id = listedDisplayID(*screen)) return *id;
    return static_cast<std::uint32_t>(index + 1);
}

QScreen* screenOf(const QWidget* view) {
    if (!view) return nullptr;
    const QWindow* window = view->window()->windowHandle();
    return window ? window->screen() : nullptr;
}

double backingScale(const QScreen* screen) { return screen ? screen->devicePixelRatio() : 0.0; }

}  // namespace platform::Screens

#include "platform/gui/Screens.h"

#include "platform/capture/x11/RandrOutputs.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <map>
#include <mutex>

namespace platform::Screens {

namespace {

// RandR ids by output name. An output keeps its id while the X server runs, so a found id is kept.
std::optional<std::uint32_t> cachedOutputID(const QString& name) {
    static std::mutex mutex;
    static std::map<QString, std::uint32_t> ids;
    std::lock_guard lock(mutex);
    if (auto found = ids.find(name); found != ids.end()) return found->second;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11) return std::nullopt;
    auto id = platform::x11::outputID(x11->display(), name.toStdString());
    if (id && *id != 0) ids.emplace(name, *id);
    return id;
}

}  // namespace

QList<QScreen*> all() { return QGuiApplication::screens(); }

std::uint32_t displayID(const QScreen* screen) {
    if (!screen) return 0;
    const qsizetype index = all().indexOf(const_cast<QScreen*>(screen));
    if (index < 0) return 0;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto id = cachedOutputID(screen->name()); id && *id != 0) return *id;
    }
    return static_cast<std::uint32_t>(index + 1);
}

QScreen* screenOf(const QWidget* view) {
    if (!view) return nullptr;
    const QWindow* window = view->window()->windowHandle();
    return window ? window->screen() : nullptr;
}

double backingScale(const QScreen* screen) { return screen ? screen->devicePixelRatio() : 0.0; }

}  // namespace platform::Screens

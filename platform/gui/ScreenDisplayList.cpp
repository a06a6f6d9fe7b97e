#include "platform/gui/ScreenDisplayList.h"

#include "platform/capture/x11/RandrMonitors.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <utility>

namespace platform::ScreenDisplayList {

namespace {

struct Kept {
    ScopedReader::Reader reader = platform::x11::listedDisplays;
    std::optional<std::vector<ListedDisplay>> displays;  // nothing: read at the next lookup
    QPointer<QGuiApplication> watched;                    // whose screens' changes forget the list
};

Kept& kept() {
    static Kept state;
    return state;
}

void forget() { kept().displays.reset(); }

void watchScreen(QScreen* screen) { QObject::connect(screen, &QScreen::geometryChanged, qGuiApp, forget); }

// Qt reads RandR's monitors again on the server's change events (a change of monitors alone
// included) and reports what changed in its screens.
void watchScreensOnce() {
    if (kept().watched == qGuiApp) return;
    kept().watched = qGuiApp;
    forget();  // a list kept for an application that has ended
    for (QScreen* screen : QGuiApplication::screens()) watchScreen(screen);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, qGuiApp, [](QScreen* screen) {
        watchScreen(screen);
        forget();
    });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, qGuiApp, forget);
}

}  // namespace

std::optional<std::uint32_t> idOf(const QScreen& screen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return std::nullopt;
    watchScreensOnce();
    Kept& state = kept();
    if (!state.displays) state.displays = state.reader(x11->display());
    const QByteArray name = screen.name().toLocal8Bit();  // as Qt matches monitor names itself
    for (const ListedDisplay& display : *state.displays)
        if (QByteArray::fromStdString(display.name) == name) return display.id;
    return std::nullopt;
}

ScopedReader::ScopedReader(Reader reader) : previous_(std::exchange(kept().reader, std::move(reader))) {
    forget();
}

ScopedReader::~ScopedReader() {
    kept().reader = std::move(previous_);
    forget();
}

}  // namespace platform::ScreenDisplayList

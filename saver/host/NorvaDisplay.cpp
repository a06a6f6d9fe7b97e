#include "saver/host/NorvaDisplay.h"

#include "platform/gui/LayerHost.h"
#include "platform/gui/Screens.h"
#include "platform/saver/View.h"
#include "saver/host/NorvaDisplayChoice.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace NorvaDisplay {

namespace {

constexpr double kScaleWhenUnknown = 2.0;

std::optional<int> indexOf(const QList<QScreen*>& screens, const QScreen* screen) {
    const qsizetype index = screens.indexOf(const_cast<QScreen*>(screen));
    return index < 0 ? std::nullopt : std::optional<int>(int(index));
}

}  // namespace

std::uint32_t id(const QScreen* screen) { return platform::Screens::displayID(screen); }

QScreen* screen(const platform::View* view) {
    const QList<QScreen*> screens = platform::Screens::all();
    ScreenQuery query;
    for (const QScreen* each : screens) query.screens.push_back(QRectF(each->geometry()));
    query.boundsSize = view ? view->bounds().size() : QSizeF();
    if (QWidget* window = view ? view->enclosingWindow() : nullptr) {
        query.windowFrame = QRectF(window->geometry());
        if (const QScreen* reported = platform::Screens::screenOf(window))
            query.windowScreen = indexOf(screens, reported);
    }
    query.mainScreen = indexOf(screens, QGuiApplication::primaryScreen());
    const std::optional<int> chosen = chooseScreen(query);
    return chosen ? screens[*chosen] : nullptr;
}

double scale(const platform::View* view) {
    if (const double factor = platform::Screens::backingScale(screen(view)); factor > 0) return factor;
    const QWidget* window = view ? view->enclosingWindow() : nullptr;
    if (const QWindow* handle = window ? window->windowHandle() : nullptr) {
        if (const double factor = handle->devicePixelRatio(); factor > 0) return factor;
    }
    return kScaleWhenUnknown;
}

void applyScale(double scale, QWidget* view) {
    if (!view) return;
    if (platform::Layer* layer = platform::LayerHost::layerOf(view); layer && layer->contentsScale() != scale)
        layer->setContentsScale(scale);
    for (QObject* child : view->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow()) applyScale(scale, widget);
    }
}

}  // namespace NorvaDisplay

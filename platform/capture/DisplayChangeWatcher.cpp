#include "platform/capture/DisplayChangeWatcher.h"

#include "platform/capture/x11/RootPropertyWatcher.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

DisplayChangeWatcher::DisplayChangeWatcher(QObject* parent)
    : QObject(parent), currentDesktop_(std::make_unique<x11::RootPropertyWatcher>("_NET_CURRENT_DESKTOP")) {
    connect(currentDesktop_.get(), &x11::RootPropertyWatcher::changed, this, &DisplayChangeWatcher::spaceChanged);
    if (!qGuiApp) return;
    for (QScreen* screen : QGuiApplication::screens()) watchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watchScreen(screen);
        emit screensChanged();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &DisplayChangeWatcher::screensChanged);
}

DisplayChangeWatcher::~DisplayChangeWatcher() = default;

bool DisplayChangeWatcher::watchesSpaces() const { return currentDesktop_->isWatching(); }

void DisplayChangeWatcher::watchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &DisplayChangeWatcher::screensChanged);
}

}  // namespace platform

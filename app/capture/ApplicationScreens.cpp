#include "app/capture/ApplicationScreens.h"

#include "platform/gui/Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>

ApplicationScreens::~ApplicationScreens() = default;

std::vector<AppScreen> ApplicationScreens::list() const {
    if (!qGuiApp || QThread::currentThread() != qGuiApp->thread()) return {};
    std::vector<AppScreen> screens;
    for (const QScreen* screen : platform::Screens::all())
        screens.push_back({platform::Screens::displayID(screen), platform::Screens::backingScale(screen),
                           screen->geometry().size()});
    return screens;
}

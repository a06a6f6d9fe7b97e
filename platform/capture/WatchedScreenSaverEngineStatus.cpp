#include "platform/capture/WatchedScreenSaverEngineStatus.h"

#include "platform/capture/ScreenSaverEngineWatcher.h"

#include <QObject>

namespace platform {

WatchedScreenSaverEngineStatus::WatchedScreenSaverEngineStatus()
    : watcher_(std::make_unique<ScreenSaverEngineWatcher>()) {
    QObject::connect(watcher_.get(), &ScreenSaverEngineWatcher::launched, [this] { state_.store(Running); });
    QObject::connect(watcher_.get(), &ScreenSaverEngineWatcher::quit, [this] { state_.store(Stopped); });
}

WatchedScreenSaverEngineStatus::~WatchedScreenSaverEngineStatus() = default;

bool WatchedScreenSaverEngineStatus::isRunning() const {
    int state = state_.load();
    if (state == Unknown) {
        int asked = ScreenSaverEngineStatus::isRunning() ? Running : Stopped;
        state = state_.compare_exchange_strong(state, asked) ? asked : state;
    }
    return state == Running;
}

}  // namespace platform

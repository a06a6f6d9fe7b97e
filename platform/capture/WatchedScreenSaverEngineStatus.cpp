#include "platform/capture/WatchedScreenSaverEngineStatus.h"

#include "platform/capture/ScreenSaverEngineWatcher.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace platform {

WatchedScreenSaverEngineStatus::WatchedScreenSaverEngineStatus() = default;

WatchedScreenSaverEngineStatus::~WatchedScreenSaverEngineStatus() = default;

void WatchedScreenSaverEngineStatus::watchOnMainThread() const {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    std::call_once(watchRequested_, [this] {
        QMetaObject::invokeMethod(&owner_, [this] {
            watcher_ = std::make_unique<ScreenSaverEngineWatcher>();
            QObject::connect(watcher_.get(), &ScreenSaverEngineWatcher::launched, [this] { state_.store(Running); });
            QObject::connect(watcher_.get(), &ScreenSaverEngineWatcher::quit, [this] { state_.store(Stopped); });
            int unwatched = Unwatched;
            state_.compare_exchange_strong(unwatched, Unknown);
        });
    });
}

bool WatchedScreenSaverEngineStatus::isRunning() const {
    int state = state_.load();
    if (state == Unwatched) {
        watchOnMainThread();
        return ScreenSaverEngineStatus::isRunning();
    }
    if (state == Unknown) {
        const int asked = ScreenSaverEngineStatus::isRunning() ? Running : Stopped;
        state = state_.compare_exchange_strong(state, asked) ? asked : state;
    }
    return state == Running;
}

}  // namespace platform

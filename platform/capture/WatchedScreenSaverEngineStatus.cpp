#include "platform/capture/WatchedScreenSaverEngineStatus.h"

#include "platform/capture/EngineBusQuestion.h"
#include "platform/capture/ScreenSaverEngineWatcher.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>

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
            askInTheBackground();
        });
    });
}

void WatchedScreenSaverEngineStatus::askInTheBackground() const {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    auto* call = new QDBusPendingCallWatcher(bus.asyncCall(engineNameHasOwnerQuestion()), &owner_);
    QObject::connect(call, &QDBusPendingCallWatcher::finished, [this](QDBusPendingCallWatcher* answered) {
        if (const auto running = engineNameHasOwnerAnswer(answered->reply())) {
            int unknown = Unknown;
            state_.compare_exchange_strong(unknown, *running ? Running : Stopped);
        }
        answered->deleteLater();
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

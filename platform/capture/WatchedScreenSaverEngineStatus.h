#pragma once
// Whether the screen-saver engine runs, without a bus round trip per question: once the GUI
// thread watches the engine's name (ScreenSaverEngineWatcher), the bus is asked once more, in the
// background (a question that comes before its answer asks itself), and from then on reports each
// change of the name's owner. For callers that ask often, such as every
// desktop snapshot.
//
// The watch is set up on the application's main thread when its event loop comes to it, after
// the first question; until then, and in a process without an application, every question asks
// the bus (ScreenSaverEngineStatus::isRunning()). Make it on the main thread, before or after the
// application; isRunning() may be called from any thread.
#include "platform/capture/ScreenSaverEngineStatus.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>

namespace platform {

class ScreenSaverEngineWatcher;

class WatchedScreenSaverEngineStatus : public ScreenSaverEngineStatus {
public:
    WatchedScreenSaverEngineStatus();
    ~WatchedScreenSaverEngineStatus() override;
    WatchedScreenSaverEngineStatus(const WatchedScreenSaverEngineStatus&) = delete;
    WatchedScreenSaverEngineStatus& operator=(const WatchedScreenSaverEngineStatus&) = delete;

    bool isRunning() const override;

private:
    enum State : int { Unwatched, Unknown, Stopped, Running };
    void watchOnMainThread() const;
    void askInTheBackground() const;

    // Unwatched until the watcher exists; then Unknown until the bus answers or reports a change.
    // A change reported after the watch began wins over that answer, which may be older.
    mutable std::atomic<int> state_{Unwatched};
    mutable std::once_flag watchRequested_;
    // Both live on the main thread; the work that makes the watcher is dropped with the owner.
    mutable QObject owner_;
    mutable std::unique_ptr<ScreenSaverEngineWatcher> watcher_;
};

}  // namespace platform

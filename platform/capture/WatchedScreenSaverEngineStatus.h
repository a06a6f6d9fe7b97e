#pragma once
// Whether the screen-saver engine runs, without a bus round trip per question: the bus is asked
// once, at the first question, and from then on reports each change of the owner of the engine's
// name (ScreenSaverEngineWatcher). For callers that ask often, such as every desktop snapshot.
//
// Make it on a thread with an event loop (the main thread): the changes arrive there.
// isRunning() may be called from any thread.
#include "platform/capture/ScreenSaverEngineStatus.h"

#include <atomic>
#include <memory>

namespace platform {

class ScreenSaverEngineWatcher;

class WatchedScreenSaverEngineStatus : public ScreenSaverEngineStatus {
public:
    WatchedScreenSaverEngineStatus();
    ~WatchedScreenSaverEngineStatus() override;
    WatchedScreenSaverEngineStatus(const WatchedScreenSaverEngineStatus&) = delete;
    WatchedScreenSaverEngineStatus& operator=(const WatchedScreenSaverEngineStatus&) = delete;

    // As the bus last reported; the first call asks the bus (ScreenSaverEngineStatus::isRunning()).
    bool isRunning() const override;

private:
    enum State : int { Unknown, Stopped, Running };
    // A change reported after this object was made always wins over the answer of the first
    // question, which may have been sent before that change.
    mutable std::atomic<int> state_{Unknown};
    std::unique_ptr<ScreenSaverEngineWatcher> watcher_;
};

}  // namespace platform

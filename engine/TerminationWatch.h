#pragma once
// The signals that end or restart the supervisor, on its loop: SIGTERM and SIGINT report terminate,
// SIGHUP reports restart (only when asked for; else SIGHUP keeps its default disposition), for the
// life of the object. The handlers stay after it: a signal that comes once the supervisor is ending
// (a direct run has posted "didstop", the daemon has left its loop) only finds it on its way out and
// never kills it before it ends with its own status. The handlers are real ones (SignalPipe.h), so
// the saver hosts it starts get the default dispositions back.
#include "platform/core/EventLoop.h"

#include <functional>

namespace engine {

class TerminationWatch {
public:
    struct Reports {
        std::function<void()> terminate{};
        std::function<void()> restart{};  // none: SIGHUP is not watched
    };

    TerminationWatch(platform::EventLoop& loop, Reports reports);
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

private:
    void deliver();

    Reports reports_;
    platform::EventLoop::Watch watch_;
};

}  // namespace engine

#pragma once
// The signals that end or restart the supervisor, on its loop: SIGTERM and SIGINT report terminate,
// SIGHUP reports restart (only when asked for; else SIGHUP keeps its default disposition), for the
// life of the object. The handlers are real ones (SignalPipe.h), so the saver hosts it starts get
// the default dispositions back.
#include "platform/core/EventLoop.h"

#include <functional>
#include <vector>

namespace engine {

class TerminationWatch {
public:
    struct Reports {
        std::function<void()> terminate{};
        std::function<void()> restart{};  // none: SIGHUP is not watched
    };

    TerminationWatch(platform::EventLoop& loop, Reports reports);
    ~TerminationWatch();
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

private:
    void deliver();

    Reports reports_;
    std::vector<int> signalNumbers_;
    platform::EventLoop::Watch watch_;
};

}  // namespace engine

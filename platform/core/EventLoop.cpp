#include "platform/core/EventLoop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>

namespace platform {

struct EventLoop::Timer::State {
    double due = 0;
    double interval = 0;  // 0: once
    std::uint64_t order = 0;
    std::function<void()> work;
    bool cancelled = false;
    bool done = false;
};

struct EventLoop::Watch::State {
    int descriptor = -1;
    std::function<void()> onReadable;
    bool stopped = false;
};

EventLoop::Timer& EventLoop::Timer::operator=(Timer&& other) noexcept {
    if (this != &other) {
        cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

void EventLoop::Timer::cancel() {
    if (!state_) return;
    state_->cancelled = true;
    state_->work = nullptr;
    state_.reset();
}

bool EventLoop::Timer::isPending() const { return state_ && !state_->cancelled && !state_->done; }

EventLoop::Watch& EventLoop::Watch::operator=(Watch&& other) noexcept {
    if (this != &other) {
        stop();
        state_ = std::move(other.state_);
    }
    return *this;
}

void EventLoop::Watch::stop() {
    if (!state_) return;
    state_->stopped = true;
    state_->onReadable = nullptr;
    state_.reset();
}

double EventLoop::steadyNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

EventLoop::EventLoop(TimeSource now) : now_(std::move(now)) {}

EventLoop::~EventLoop() = default;

std::shared_ptr<EventLoop::Timer::State> EventLoop::schedule(double seconds, double interval,
                                                             std::function<void()> work) {
    auto state = std::make_shared<Timer::State>();
    state->due = now() + std::max(0.0, seconds);
    state->interval = interval;
    state->order = nextOrder_++;
    state->work = std::move(work);
    timers_.push_back(state);
    return state;
}

EventLoop::Timer EventLoop::after(double seconds, std::function<void()> work) {
    return Timer(schedule(seconds, 0, std::move(work)));
}

EventLoop::Timer EventLoop::every(double seconds, std::function<void()> work) {
    return Timer(schedule(seconds, std::max(seconds, 1e-3), std::move(work)));
}

EventLoop::Watch EventLoop::watchReadable(int descriptor, std::function<void()> onReadable) {
    auto state = std::make_shared<Watch::State>();
    state->descriptor = descriptor;
    state->onReadable = std::move(onReadable);
    watches_.push_back(state);
    return Watch(state);
}

std::optional<double> EventLoop::nextDue() const {
    std::optional<double> earliest;
    for (const auto& timer : timers_) {
        if (timer->cancelled || timer->done) continue;
        if (!earliest || timer->due < *earliest) earliest = timer->due;
    }
    return earliest;
}

void EventLoop::runDue() {
    for (;;) {
        std::erase_if(timers_, [](const auto& timer) { return timer->cancelled || timer->done; });
        const double current = now();
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if ((*it)->due > current) continue;
            if (next == timers_.end() || (*it)->due < (*next)->due ||
                ((*it)->due == (*next)->due && (*it)->order < (*next)->order))
                next = it;
        }
        if (next == timers_.end()) return;
        const std::shared_ptr<Timer::State> timer = *next;
        // The work may cancel its own handle (which drops the function): run a copy.
        const std::function<void()> work = timer->work;
        if (timer->interval > 0) {
            timer->due = current + timer->interval;
            timer->order = nextOrder_++;
        } else {
            timer->done = true;
            timer->work = nullptr;
        }
        if (work) work();
    }
}

void EventLoop::turn(double maxWaitSeconds) {
    double wait = maxWaitSeconds;
    if (const auto due = nextDue()) {
        const double untilDue = std::max(0.0, *due - now());
        wait = wait < 0 ? untilDue : std::min(wait, untilDue);
    }
    std::erase_if(watches_, [](const auto& watch) { return watch->stopped; });
    std::vector<pollfd> descriptors;
    const std::vector<std::shared_ptr<Watch::State>> watched = watches_;
    for (const auto& watch : watched) descriptors.push_back({watch->descriptor, POLLIN, 0});
    const int timeout = wait < 0 ? -1 : static_cast<int>(std::min(std::ceil(wait * 1000.0), double(INT_MAX)));
    const int ready = ::poll(descriptors.data(), descriptors.size(), timeout);
    if (ready > 0) {
        for (std::size_t i = 0; i < descriptors.size(); ++i) {
            if (!(descriptors[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            // A callback may stop this or a later watch.
            const std::function<void()> onReadable = watched[i]->onReadable;
            if (!watched[i]->stopped && onReadable) onReadable();
            if (quit_) break;
        }
    }
    runDue();
}

int EventLoop::run() {
    while (!quit_) turn();
    return status_;
}

void EventLoop::quit(int status) {
    if (quit_) return;
    quit_ = true;
    status_ = status;
}

}  // namespace platform

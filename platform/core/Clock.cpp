#include "platform/core/Clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace platform {

namespace {

FakeClock*& installedFake() {
    static FakeClock* clock = nullptr;
    return clock;
}

}  // namespace

double Clock::now() {
    if (auto* fake = installedFake()) return fake->now();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Clock::sleep(double seconds) {
    if (auto* fake = installedFake()) return fake->advance(seconds);
    std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, seconds)));
}

bool Clock::endPolitelyOrForce(const Ending& ending, int checks, double intervalSeconds) {
    ending.ask();
    for (int check = 0; check < checks; ++check) {
        if (ending.ended()) return true;
        sleep(intervalSeconds);
    }
    if (ending.ended()) return true;
    ending.force();
    return false;
}

void WorkHandle::cancel() {
    if (state_) state_->cancelled = true;
}

bool WorkHandle::isCancelled() const { return state_ && state_->cancelled; }

bool WorkHandle::isPending() const { return state_ && !state_->cancelled && !state_->done; }

WorkHandle MainQueue::after(double delaySeconds, const QObject* owner, std::function<void()> work) {
    auto state = std::make_shared<WorkHandle::State>();
    const bool hasOwner = owner != nullptr;
    if (auto* fake = installedFake()) {
        fake->schedule(delaySeconds, QPointer<const QObject>(owner), hasOwner, std::move(work), state);
        return WorkHandle(state);
    }
    const QObject* context = hasOwner ? owner : QCoreApplication::instance();
    if (!context) return WorkHandle(state);  // no event loop: nothing could ever run it
    auto milliseconds = static_cast<int>(std::max(0.0, std::ceil(delaySeconds * 1000.0)));
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, context, [state, work = std::move(work)] {
        if (state->cancelled) return;
        state->done = true;
        work();
    });
    return WorkHandle(state);
}

WorkHandle MainQueue::async(const QObject* owner, std::function<void()> work) {
    return after(0, owner, std::move(work));
}

RepeatingTimer::~RepeatingTimer() { stop(); }

void RepeatingTimer::start(double intervalSeconds, const QObject* owner, std::function<void()> tick) {
    stop();
    interval_ = intervalSeconds;
    owner_ = owner;
    hasOwner_ = owner != nullptr;
    tick_ = std::move(tick);
    alive_ = std::make_shared<bool>(true);
    scheduleNext();
}

void RepeatingTimer::stop() {
    next_.cancel();
    if (alive_) *alive_ = false;
    alive_.reset();
}

bool RepeatingTimer::isRunning() const { return alive_ && *alive_ && (!hasOwner_ || owner_); }

void RepeatingTimer::scheduleNext() {
    std::weak_ptr<bool> alive = alive_;
    next_ = MainQueue::after(interval_, owner_.data(), [this, alive] {
        auto running = alive.lock();
        if (!running || !*running) return;
        scheduleNext();
        tick_();
    });
}

FakeClock::FakeClock() { installedFake() = this; }

FakeClock::~FakeClock() {
    if (installedFake() == this) installedFake() = nullptr;
}

void FakeClock::schedule(double delaySeconds, QPointer<const QObject> owner, bool hasOwner,
                         std::function<void()> work, std::shared_ptr<WorkHandle::State> state) {
    items_.push_back({now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(owner), hasOwner, std::move(work),
                      std::move(state)});
}

void FakeClock::advance(double seconds) {
    const double end = now_ + std::max(0.0, seconds);
    for (;;) {
        auto next = std::min_element(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == items_.end() || next->due > end + 1e-9) break;
        Item item = std::move(*next);
        items_.erase(next);
        now_ = std::max(now_, item.due);
        if (item.state->cancelled || (item.hasOwner && !item.owner)) continue;
        item.state->done = true;
        item.work();
    }
    now_ = end;
}

std::size_t FakeClock::pendingCount() const {
    return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), [](const Item& item) {
        return !item.state->cancelled && (!item.hasOwner || item.owner);
    }));
}

}  // namespace platform

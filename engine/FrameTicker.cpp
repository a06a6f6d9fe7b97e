#include "engine/FrameTicker.h"

#include "engine/PacingRecorder.h"
#include "platform/core/Clock.h"
#include "platform/saver/ScreenSaverView.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kShortestInterval = 0.001;
}

double FrameTicker::usableInterval(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return platform::ScreenSaverView::kDefaultAnimationTimeInterval;
    return std::max(seconds, kShortestInterval);
}

FrameTicker::FrameTicker(const QObject* owner, IntervalSource interval, Tick tick, PacingRecorder* recorder)
    : owner_(owner), interval_(std::move(interval)), tick_(std::move(tick)), recorder_(recorder) {}

FrameTicker::~FrameTicker() { stop(); }

void FrameTicker::start() {
    stop();
    alive_ = std::make_shared<bool>(true);
    lastTick_ = -1;
    nextDeadline_ = platform::Clock::now() + usableInterval(interval_());
    scheduleNext();
}

void FrameTicker::stop() {
    if (alive_) *alive_ = false;
    alive_.reset();
}

void FrameTicker::scheduleNext() {
    if (!owner_) return;
    const double delay = std::max(0.0, nextDeadline_ - platform::Clock::now());
    std::weak_ptr<bool> alive = alive_;
    platform::MainQueue::after(delay, owner_.data(), [this, alive] {
        const auto running = alive.lock();
        if (running && *running) fire();
    });
}

void FrameTicker::fire() {
    const double now = platform::Clock::now();
    if (recorder_ && lastTick_ >= 0) recorder_->record(now - lastTick_);
    lastTick_ = now;

    const std::weak_ptr<bool> alive = alive_;
    tick_();
    const auto running = alive.lock();
    if (!running || !*running) return;  // the tick stopped or restarted the ticker

    const double interval = usableInterval(interval_());
    nextDeadline_ += interval;
    const double after = platform::Clock::now();
    if (nextDeadline_ <= after) nextDeadline_ += (std::floor((after - nextDeadline_) / interval) + 1) * interval;
    scheduleNext();
}

}  // namespace engine

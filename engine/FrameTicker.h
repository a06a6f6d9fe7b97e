#pragma once
// Calls a tick at a saver view's animation interval. Deadlines lie on a fixed grid from the start
// (start + k x interval), so rounding never adds up to drift; a tick that comes too late for one
// or more deadlines skips them rather than catching up in a burst. The interval is asked anew
// before every deadline, so a view that changes it is followed.
//
// Timed through the layer's Clock and MainQueue (tests drive it with a FakeClock).
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace engine {

class PacingRecorder;

class FrameTicker {
public:
    using IntervalSource = std::function<double()>;
    using Tick = std::function<void()>;

    // Intervals that are not a positive finite number count as the default 1/30 s; shorter than
    // 1 ms counts as 1 ms.
    static double usableInterval(double seconds);

    // Ticks stop when `owner` is destroyed. `recorder` (optional) receives the time between ticks.
    FrameTicker(const QObject* owner, IntervalSource interval, Tick tick, PacingRecorder* recorder = nullptr);
    ~FrameTicker();
    FrameTicker(const FrameTicker&) = delete;
    FrameTicker& operator=(const FrameTicker&) = delete;

    // The first tick comes one interval from now.
    void start();
    void stop();
    bool isRunning() const { return alive_ != nullptr; }

private:
    void scheduleNext();
    void fire();

    QPointer<const QObject> owner_;
    IntervalSource interval_;
    Tick tick_;
    PacingRecorder* recorder_;
    double nextDeadline_ = 0;
    double lastTick_ = -1;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine

#pragma once
// Time for everything that waits: debounces, polls, timeouts. Real time by default; a test installs
// a FakeClock and advances it, and every piece of delayed work runs when its moment comes.
#include <QPointer>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

namespace Clock {
// Seconds on a monotonic clock (the fake clock's time while one is installed).
double now();

// Blocks the calling thread for the seconds. While a FakeClock is installed it advances that clock
// instead (running the work that falls due on the way), so no real time passes.
void sleep(double seconds);

// Ending something politely, then firmly: `ask` once, then up to `checks` checks of `ended`, with a
// sleep of `intervalSeconds` after each check that finds it still running (none once it has
// ended), and `force` when it still runs after the last of those sleeps. Blocks the calling
// thread. True when it ended without being forced.
struct Ending {
    std::function<void()> ask;
    std::function<bool()> ended;
    std::function<void()> force;
};
bool endPolitelyOrForce(const Ending& ending, int checks, double intervalSeconds);
}  // namespace Clock

// A handle to delayed work; cancel() keeps it from running. Copies share the work.
class WorkHandle {
public:
    WorkHandle() = default;
    void cancel();
    bool isCancelled() const;
    bool isPending() const;  // scheduled, not yet run, not cancelled

    struct State {
        bool cancelled = false;
        bool done = false;
    };
    explicit WorkHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

private:
    std::shared_ptr<State> state_;
};

// Delayed work on the main thread. The owner is held weakly: once it is destroyed, its pending
// work never runs. A null owner means the work has no owner and always runs.
namespace MainQueue {
WorkHandle after(double delaySeconds, const QObject* owner, std::function<void()> work);
WorkHandle async(const QObject* owner, std::function<void()> work);
}  // namespace MainQueue

// Work repeated every `interval` seconds on the main thread until stopped or the owner is gone.
class RepeatingTimer {
public:
    RepeatingTimer() = default;
    ~RepeatingTimer();
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    void start(double intervalSeconds, const QObject* owner, std::function<void()> tick);
    void stop();
    bool isRunning() const;

private:
    void scheduleNext();
    double interval_ = 0;
    QPointer<const QObject> owner_;
    bool hasOwner_ = false;
    std::function<void()> tick_;
    WorkHandle next_;
    std::shared_ptr<bool> alive_;
};

// While an instance lives, Clock::now(), Clock::sleep() and every MainQueue/RepeatingTimer schedule
// use it instead of real time. Work runs only inside advance() (which Clock::sleep() calls), in due
// order (then in order of scheduling). One thread drives it.
class FakeClock {
public:
    FakeClock();
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    double now() const { return now_; }
    // Moves time forward, running every piece of work that falls due on the way (also work that
    // this work schedules within the span).
    void advance(double seconds);
    // Runs what is due now without moving time.
    void runDue() { advance(0); }
    std::size_t pendingCount() const;

    // Internal: used by MainQueue while this clock is installed.
    void schedule(double delaySeconds, QPointer<const QObject> owner, bool hasOwner,
                  std::function<void()> work, std::shared_ptr<WorkHandle::State> state);

private:
    struct Item {
        double due;
        std::uint64_t order;
        QPointer<const QObject> owner;
        bool hasOwner;
        std::function<void()> work;
        std::shared_ptr<WorkHandle::State> state;
    };
    double now_ = 1000.0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Item> items_;
};

}  // namespace platform

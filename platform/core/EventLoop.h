#pragma once
// A small event loop for programs that link no Qt: descriptors watched with poll() and timers, all
// on the thread that turns it. Time comes from the loop's time source: the steady clock, or in
// tests a value the test moves itself, so that nothing ever sleeps for a timer there: the test
// moves its time and calls runDue() (or turn(0) to read descriptors too).
//
// Handles own what they scheduled: a Timer or a Watch cancels its work when it goes, so work never
// outlives the object that scheduled it. Work may schedule, cancel and destroy anything, itself too.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class EventLoop {
public:
    using TimeSource = std::function<double()>;

    // Seconds on the steady clock.
    static double steadyNow();

    explicit EventLoop(TimeSource now = steadyNow);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // Scheduled work; cancelled when the handle goes. An empty handle holds nothing.
    class Timer {
    public:
        Timer() = default;
        ~Timer() { cancel(); }
        Timer(Timer&& other) noexcept = default;
        Timer& operator=(Timer&& other) noexcept;
        void cancel();
        bool isPending() const;

        struct State;

    private:
        friend class EventLoop;
        explicit Timer(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    // A descriptor watched for input; watching ends when the handle goes.
    class Watch {
    public:
        Watch() = default;
        ~Watch() { stop(); }
        Watch(Watch&& other) noexcept = default;
        Watch& operator=(Watch&& other) noexcept;
        void stop();

        struct State;

    private:
        friend class EventLoop;
        explicit Watch(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    double now() const { return now_(); }

    // `work` once, `seconds` from now (0: at the next turn).
    [[nodiscard]] Timer after(double seconds, std::function<void()> work);
    // `work` every `seconds`, the first time `seconds` from now, each next one `seconds` after the
    // one before ran.
    [[nodiscard]] Timer every(double seconds, std::function<void()> work);
    // `onReadable` whenever `descriptor` has input or is closed at the other end.
    [[nodiscard]] Watch watchReadable(int descriptor, std::function<void()> onReadable);

    // Runs every timer that is due now: in due order, then in order of scheduling; also work that
    // falls due on the way.
    void runDue();
    // One turn: waits for input at most until the next timer is due (never longer than
    // `maxWaitSeconds` when that is 0 or more), runs the callbacks of the descriptors that are
    // ready, then runDue().
    void turn(double maxWaitSeconds = -1);
    // Turns until quit(); gives the status quit() was given.
    int run();
    void quit(int status);
    bool hasQuit() const { return quit_; }
    // When the earliest pending timer is due (a test that moves its time steps through these).
    std::optional<double> nextDue() const;

private:
    std::shared_ptr<Timer::State> schedule(double seconds, double interval, std::function<void()> work);

    TimeSource now_;
    std::uint64_t nextOrder_ = 0;
    std::vector<std::shared_ptr<Timer::State>> timers_;
    std::vector<std::shared_ptr<Watch::State>> watches_;
    bool quit_ = false;
    int status_ = 0;
};

}  // namespace platform

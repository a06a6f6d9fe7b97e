#pragma once
// Frame recordings of the demo: a thread of its own takes "<folder>/f00000.png", "f00001.png", …
// at a fixed rate, paced against its start (frame n is due at start + n / rate, so a slow frame
// shortens the next pause instead of shifting the later frames), until it is stopped; then it
// prints "rec: <frames> frames in <seconds, %.1f>s". One recording at a time.
// start() and stop() are called from one thread (the runner's).
#include <atomic>
#include <functional>
#include <string>
#include <thread>

class DemoRecorder {
public:
    static constexpr double kDefaultRate = 10;

    // The recorder thread's time: real time unless a test hands in its own.
    struct Pacing {
        std::function<double()> now;
        std::function<void(double seconds)> sleep;
        static Pacing real();
    };
    // Takes one frame into the path (or none, when there is nothing to take); called on the
    // recorder thread.
    using TakeFrame = std::function<void(const std::string& path)>;
    using Print = std::function<void(const std::string& line)>;

    DemoRecorder(TakeFrame takeFrame, Print print, Pacing pacing = Pacing::real());
    // Stops a running recording and waits for it.
    ~DemoRecorder();
    DemoRecorder(const DemoRecorder&) = delete;
    DemoRecorder& operator=(const DemoRecorder&) = delete;

    // A finite rate above 0 as it is, anything else kDefaultRate.
    static double usableRate(double framesPerSecond);

    // Creates the folder (with its parents; a failure is ignored) and starts recording into it. A
    // recording that runs already is stopped first, and waited for as stop() does.
    void start(const std::string& folder, double framesPerSecond, const std::function<void()>& waitStep);
    // Ends the recording after its current frame and pause, calling `waitStep` until the recorder
    // thread has printed its line. Returns at once when nothing records.
    void stop(const std::function<void()>& waitStep);
    bool isRecording() const { return thread_.joinable(); }

private:
    void record(std::string folder, double rate);

    TakeFrame takeFrame_;
    Print print_;
    Pacing pacing_;
    std::atomic<bool> recording_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

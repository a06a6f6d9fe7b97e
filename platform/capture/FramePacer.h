#pragma once
// Paces a loop that captures at a steady rate until another thread stops it. Each wait is one
// system call that ends at the next frame's moment or at stop(), with no lock to take back
// afterwards, so a loop at a few frames per second costs the scheduler as little as a plain sleep.
// A frame that comes late moves the schedule on rather than bunching the next frames.
#include <atomic>
#include <chrono>

namespace platform {

class FramePacer {
public:
    explicit FramePacer(int framesPerSecond);
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // The pacing thread: sleeps until one frame interval after the previous moment (the first
    // moment is one interval after construction). False, at once, once stop() was called.
    bool waitForNextFrame();

    // Any thread: ends the current wait and every later one.
    void stop();

private:
    const std::chrono::steady_clock::duration interval_;
    std::chrono::steady_clock::time_point next_;
    std::atomic<bool> stopped_{false};
    int wakeFd_ = -1;  // an eventfd that stop() makes readable
};

}  // namespace platform

#pragma once
// Holds background work until the test opens it, so a test can act while that work is in progress.
#include <condition_variable>
#include <mutex>

namespace testsupport {

class Gate {
public:
    // Called by the background work: blocks until open() (and marks that the work has arrived).
    void waitUntilOpen();
    // Called by the test: true once the work waits at the gate, false after the time-out.
    bool waitForArrival(int timeoutMilliseconds = 5000);
    void open();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool arrived_ = false;
};

}  // namespace testsupport

#include "app/capture/DesktopSnapshotThread.h"

#include <QPromise>

#include <pthread.h>

#include <memory>

DesktopSnapshotThread::DesktopSnapshotThread() : thread_([this] { loop(); }) {
    // Named so that it shows apart from the GUI thread in per-thread counts (15 characters at most).
    pthread_setname_np(thread_.native_handle(), "DesktopSnapshot");
}

DesktopSnapshotThread::~DesktopSnapshotThread() {
    {
        std::lock_guard guard(lock_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

QFuture<void> DesktopSnapshotThread::post(std::function<void()> work) {
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    {
        std::lock_guard guard(lock_);
        queue_.push_back([promise, work = std::move(work)] {
            work();
            promise->finish();
        });
    }
    changed_.notify_all();
    return future;
}

bool DesktopSnapshotThread::isOccupied() const {
    std::lock_guard guard(lock_);
    return running_ || !queue_.empty();
}

void DesktopSnapshotThread::waitUntilIdle() const {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [this] { return !running_ && queue_.empty(); });
}

void DesktopSnapshotThread::loop() {
    std::unique_lock guard(lock_);
    for (;;) {
        changed_.wait(guard, [this] { return ending_ || !queue_.empty(); });
        if (queue_.empty()) return;  // ending, and nothing is left to run
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        guard.unlock();
        work();
        work = nullptr;  // what the work held goes before the thread reports idle
        guard.lock();
        running_ = false;
        if (queue_.empty()) changed_.notify_all();
    }
}

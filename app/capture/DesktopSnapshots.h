#pragma once
// The desktop pictures the app keeps for the saver: a current JPEG of every display in the shared
// folder's "Snapshots", named "<display id>.jpg", for the effects to draw on.
//
// A run (snapshot()) works on the snapshots' own long-lived thread and never overlaps another: a
// trigger that comes while that thread is occupied is checked on a spare thread instead, so that
// it stops at the busy test at once rather than queueing behind the run. A run first reads the
// settings ("genericDesktop" true removes the folder instead), stays away while the screen-saver
// engine runs or the user has been away for more than a minute, then captures every display at
// its native pixel size, passes over blank pictures and writes the others. A failure is logged
// once per display until that display captures again.
#include "app/capture/DesktopSnapshotIdleGuard.h"
#include "app/capture/DesktopSnapshotServices.h"
#include "app/capture/DesktopSnapshotThread.h"
#include "platform/core/Clock.h"

#include <QFuture>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class DesktopSnapshots {
public:
    // Runs are skipped after more than this many seconds without input.
    static constexpr double kMaxIdleSeconds = 60.0;
    // scheduleSnapshot() waits this long after the last call.
    static constexpr double kDebounceSeconds = 1.5;
    // The key of "no capture access"; display ids are never 0.
    static constexpr std::uint32_t kNoAccessKey = 0;

    DesktopSnapshots(DesktopSnapshotServices services, std::string dir);
    // Waits for the runs in progress; pending debounced work is dropped.
    ~DesktopSnapshots();
    DesktopSnapshots(const DesktopSnapshots&) = delete;
    DesktopSnapshots& operator=(const DesktopSnapshots&) = delete;

    // The process-wide instance on the real services and the shared folder's "Snapshots", made on
    // first use and kept for the life of the process. The program entry touches it before it
    // wires any trigger.
    static DesktopSnapshots& shared();

    const std::string& dir() const { return dir_; }

    // Starts one run on the snapshot thread (on a spare thread while that one is occupied); the
    // future finishes when the run has ended, or at once when a guard stopped it. Never fails.
    // Callable from any thread; the application's screens (for the scale) are read on the caller's
    // thread, so call it from the GUI thread.
    QFuture<void> snapshot();

    // Main thread only. Drops the pending debounced run, if any, and schedules a new one
    // kDebounceSeconds from now; when it comes it logs the reason and the number of screens and
    // starts a run without waiting for it.
    void scheduleSnapshot(const std::string& reason);

    // Whether a run has passed its busy test and not yet ended.
    bool isBusy() const { return snapshotBusy_.load(std::memory_order_acquire); }

    // Blocks until every run started so far has ended.
    void waitForRuns();

    // The thread that runs every snapshot that does not meet another in progress.
    std::thread::id snapshotThreadId() const { return thread_.id(); }

private:
    class BusyRelease;

    void run(const std::vector<AppScreen>& screens);
    bool stoppedByGuards();
    void captureEach(const std::vector<platform::CaptureDisplay>& displays, const std::vector<AppScreen>& screens);
    void noteSnapshot(const std::string& message, std::uint32_t key);

    const DesktopSnapshotServices services_;
    const std::string dir_;
    DesktopSnapshotIdleGuard idleGuard_;

    std::atomic<bool> snapshotBusy_{false};
    // Touched only by the run that holds snapshotBusy_.
    std::set<std::uint32_t> snapshotFailed_;
    std::set<std::uint32_t> snapshotSeen_;
    // Main thread only.
    platform::WorkHandle snapshotSoon_;
    QObject debounceOwner_;

    // Last, so that they are destroyed first and wait for runs while the state above still exists.
    QThreadPool spareThreads_;
    DesktopSnapshotThread thread_;
};

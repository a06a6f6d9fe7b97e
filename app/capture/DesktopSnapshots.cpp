#include "app/capture/DesktopSnapshots.h"

#include "app/capture/SnapshotFile.h"
#include "app/capture/SnapshotSize.h"
#include "app/foundation/HelperLog.h"
#include "app/foundation/NorvaSettingsFile.h"
#include "app/foundation/SettingsKeys.h"
#include "shared/NorvaBackdrop.h"
#include "shared/SharedFolder.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// Triggers that meet a run in progress stop at its busy test without waiting for it, so the spare
// threads never make one queue behind another. They are made only when needed.
constexpr int kMinimumSpareThreads = 4;

// The failure key of a snapshot folder that cannot be opened or created. No display has it:
// display ids are RandR output ids (29 bits), ids made from a monitor's name (DisplayIds, below
// 0x60000000) or small screen numbers.
constexpr std::uint32_t kFolderKey = 0xFFFFFFFFu;

bool genericDesktopChosen() {
    const auto settings = NorvaSettingsFile::read();
    const auto entry = settings.find(std::string(SettingsKeys::genericDesktop));
    return entry != settings.end() && entry->second.boolValue() == true;
}

}  // namespace

// Clears the busy flag on every way out of a run that set it.
class DesktopSnapshots::BusyRelease {
public:
    explicit BusyRelease(std::atomic<bool>& busy) : busy_(busy) {}
    ~BusyRelease() { busy_.store(false, std::memory_order_release); }
    BusyRelease(const BusyRelease&) = delete;
    BusyRelease& operator=(const BusyRelease&) = delete;

private:
    std::atomic<bool>& busy_;
};

DesktopSnapshots::DesktopSnapshots(DesktopSnapshotServices services, std::string dir)
    : services_(std::move(services)), dir_(std::move(dir)), idleGuard_(services_.idleTime, kMaxIdleSeconds) {
    spareThreads_.setMaxThreadCount(std::max(kMinimumSpareThreads, QThread::idealThreadCount()));
    // Debounced work belongs on the main queue whichever thread made this object.
    if (auto* application = QCoreApplication::instance()) debounceOwner_.moveToThread(application->thread());
}

DesktopSnapshots::~DesktopSnapshots() {
    snapshotSoon_.cancel();
    waitForRuns();
}

DesktopSnapshots& DesktopSnapshots::shared() {
    // Never destroyed: runs may still be in progress while the process exits.
    static auto* instance = new DesktopSnapshots(DesktopSnapshotServices::system(), SharedFolder::snapshots());
    return *instance;
}

QFuture<void> DesktopSnapshots::snapshot() {
    auto work = [this, screens = services_.screens->list()] { run(screens); };
    if (thread_.isOccupied()) return QtConcurrent::run(&spareThreads_, std::move(work));
    return thread_.post(std::move(work));
}

void DesktopSnapshots::scheduleSnapshot(const std::string& reason) {
    snapshotSoon_.cancel();
    snapshotSoon_ = platform::MainQueue::after(kDebounceSeconds, &debounceOwner_, [this, reason] {
        const auto screenCount = static_cast<std::int64_t>(services_.screens->list().size());
        helperLog().log("helper snapshot after %{public}s: %{public}ld screens", reason, screenCount);
        snapshot();
    });
}

void DesktopSnapshots::waitForRuns() {
    spareThreads_.waitForDone();
    thread_.waitUntilIdle();
}

bool DesktopSnapshots::stoppedByGuards() {
    if (genericDesktopChosen()) {
        SnapshotFile::removeFolder(dir_);  // never follows a link; errors do not matter
        return true;
    }
    if (services_.engine->isRunning()) return true;
    if (idleGuard_.isAwayLongerThanLimit()) return true;
    return snapshotBusy_.exchange(true, std::memory_order_acq_rel);
}

void DesktopSnapshots::run(const std::vector<AppScreen>& screens) {
    if (stoppedByGuards()) return;
    const BusyRelease release(snapshotBusy_);
    const auto displays = services_.capture->displays();
    if (!displays) {
        noteSnapshot("no capture access (Screen Recording?)", kNoAccessKey);
        return;
    }
    if (const auto folder = SnapshotFile::openFolder(dir_, platform::FolderHandle::Missing::Create); !folder) {
        noteSnapshot(folder.error(), kFolderKey);  // nothing could be written: no capture is taken
        return;
    }
    snapshotFailed_.erase(kFolderKey);
    if (displays->empty()) return;
    captureEach(*displays, screens);
}

void DesktopSnapshots::captureEach(const std::vector<platform::CaptureDisplay>& displays,
                                   const std::vector<AppScreen>& screens) {
    for (const auto& display : displays) {
        const std::uint32_t id = display.id;
        if (id == kNoAccessKey) continue;  // would be taken for the missing access and named "0.jpg"
        const QSize size =
            SnapshotSize::pixels(SnapshotSize::points(display, screens), SnapshotSize::scale(display, screens));
        const platform::RawFrame still = services_.capture->captureFrame(id, size.width(), size.height());
        if (still.isNull()) {
            noteSnapshot("capture failed for display " + std::to_string(id), id);
            continue;
        }
        if (NorvaBackdrop::isBlank(still.channelView())) {  // the blank test reads the colour channels only
            noteSnapshot("capture of display " + std::to_string(id) + " is blank (Screen Recording allowed?)", id);
            continue;
        }
        // A replace that failed counts as written: the log line below is about the capture.
        if (SnapshotFile::write(dir_, id, still).outcome == SnapshotFile::Outcome::NotEncoded) continue;
        const bool hadFailed = snapshotFailed_.erase(id) > 0;
        if (!hadFailed && snapshotSeen_.count(id)) continue;
        snapshotSeen_.insert(id);
        helperLog().log("helper snapshot ok for display %{public}u %{public}ldx%{public}ld",
                        std::int64_t{id}, std::int64_t{size.width()}, std::int64_t{size.height()});
    }
}

void DesktopSnapshots::noteSnapshot(const std::string& message, std::uint32_t key) {
    if (!snapshotFailed_.insert(key).second) return;
    helperLog().error("helper snapshot: %{public}s", message);
}

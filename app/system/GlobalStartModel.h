#pragma once
// The observable model behind the start settings: the idle time and whether an administrator
// forces it, each hot corner's action and which corners are forced, what "Restore previous" would
// put back, whether corner changes are being written, and the display-sleep times.
//
// Idle-time changes are written at once. Corner edits are collected for kCornerDebounceSeconds
// (each edit starts the wait anew), written together in the background with one Dock restart, and
// read back kSettleSeconds after the write returned; while an edit waits or a write runs, refresh()
// leaves every published value as it is. The display-sleep times are read once, in the background.
//
// Background work never touches the model: its result comes back on the main thread, where a model
// destroyed in the meantime is skipped, so a view may go away during a write. Every assignment of a
// published property emits its changed signal. Main thread only. Timing goes through
// platform::MainQueue and platform::Clock.
#include "app/system/HotCorners.h"
#include "platform/core/Clock.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

// What the model asks of the system besides the preference reads: the blocking writes and reads
// that run in the background. Tests hand in fakes.
struct GlobalStartServices {
    std::function<bool(const HotCorners::Changes&)> applyCorners;
    std::function<bool()> restoreCorners;
    std::function<std::vector<std::int64_t>()> displaySleepMinutes;

    // HotCorners::apply and restoreOriginals with a Dock restart, SystemIdle::displaySleepMinutes.
    static GlobalStartServices system();
};

class GlobalStartModel : public QObject {
    Q_OBJECT

public:
    static constexpr double kCornerDebounceSeconds = 1.5;
    static constexpr double kSettleSeconds = 1.0;

    // Reads the idle time, installs helperLogGlobal (writing "helper global: <line>" to the app's
    // log), refreshes, refreshes again whenever the application becomes active, and starts the
    // display-sleep read.
    explicit GlobalStartModel(QObject* parent = nullptr);
    explicit GlobalStartModel(GlobalStartServices services, QObject* parent = nullptr);
    ~GlobalStartModel() override;

    // Published.
    const std::optional<std::int64_t>& idle() const { return idle_; }
    bool idleManaged() const { return idleManaged_; }
    const std::map<HotCorner, std::int64_t>& corners() const { return corners_; }
    const std::set<HotCorner>& cornersManaged() const { return cornersManaged_; }
    const std::vector<HotCorners::RestorableCorner>& restorable() const { return restorable_; }
    bool idleRestorable() const { return idleRestorable_; }
    bool applying() const { return applying_; }
    const std::vector<std::int64_t>& displaySleep() const { return displaySleep_; }

    // Re-reads everything but the display-sleep times, unless a corner write waits or runs.
    void refresh();
    // SystemIdle::set remembering the original (nothing removes the value); refreshes when written.
    void setIdle(std::optional<std::int64_t> seconds);
    // SystemIdle::restoreOriginal, then a refresh.
    void restoreIdle();
    // Shows the action at once and schedules its write; ignored for a forced corner or an action
    // the corner already shows.
    void setCorner(HotCorner corner, std::int64_t action);
    // Drops the waiting edits and writes the remembered corners back in the background.
    void restoreCorners();

signals:
    void idleChanged();
    void idleManagedChanged();
    void cornersChanged();
    void cornersManagedChanged();
    void restorableChanged();
    void idleRestorableChanged();
    void applyingChanged();
    void displaySleepChanged();

private:
    void flush();
    // Runs the corner work in the background; settles kSettleSeconds after it returned.
    void writeCorners(std::function<void()> work);
    void settle();

    void setIdleValue(std::optional<std::int64_t> value);
    void setApplying(bool applying);

    const GlobalStartServices services_;
    std::optional<std::int64_t> idle_;
    bool idleManaged_ = false;
    std::map<HotCorner, std::int64_t> corners_;
    std::set<HotCorner> cornersManaged_;
    std::vector<HotCorners::RestorableCorner> restorable_;
    bool idleRestorable_ = false;
    bool applying_ = false;
    std::vector<std::int64_t> displaySleep_;

    HotCorners::Changes pending_;
    std::optional<platform::WorkHandle> debounce_;
};

#pragma once
// The crash guard of the live effect view. A live effect runs a plug-in inside the app's own
// process; before the plug-in's bundle is opened, the guard writes down durably which build of
// which effect is about to run ("livePreviewInFlight", tagged with this process's id under
// "livePreviewInFlightPID", both in one write of the defaults), and a clean stop, a failed start,
// SIGTERM and every orderly exit erase that note, again in one write. A note still there at the next creation of the guard whose process is gone means that
// process ended while the effect ran: that build is blocked ("livePreviewCrashed") until Retry.
//
// The app's defaults are shared by several processes of the app (command-line modes run beside
// the menu-bar app): a note whose process still runs is not a crash, and a process erases only its
// own note. Main thread only.
#include "app/foundation/EffectInfo.h"
#include "platform/core/Defaults.h"
#include "platform/core/Result.h"

#include <QObject>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ScreenSaverView;
class TerminationSignals;
}  // namespace platform

class LiveGuard : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kInFlightKey = "livePreviewInFlight";
    static constexpr const char* kInFlightProcessKey = "livePreviewInFlightPID";
    static constexpr const char* kCrashedKey = "livePreviewCrashed";

    // Made on first use (no later than the first live start) and kept for the process. Making it
    // takes a leftover note of a process that is gone as a crash (one error line), installs the
    // exit hook and SIGTERM handling.
    static LiveGuard& shared();

    // "<effect id>|<version>": the version is the modification time of the bundle's executable in
    // whole seconds since 1970, or "?" when it cannot be read. Kept per bundle path for the process,
    // so a rebuild within one run keeps its old key.
    std::string key(const EffectInfo& effect);

    bool isBlocked(const EffectInfo& effect);
    // Lifts the block of the effect's current build only.
    void retry(const EffectInfo& effect);
    // The blocked build keys, oldest first.
    const std::vector<std::string>& crashed() const { return crashed_; }

    // Writes the note for the effect, durably, tagged with this process.
    void begin(const EffectInfo& effect);
    // Erases the note when it is this process's own.
    void end();

    // Writes the note, opens the effect's bundle, loads its code and creates its principal class (a
    // screen-saver view, preview flag off). On every failure the note is erased again and the
    // failure says which step failed; on success the note stays until `end()`.
    enum class StartFailure { cannotLoad, initFailed };
    struct GuardedView {
        std::unique_ptr<platform::ScreenSaverView> view;  // set exactly when `failure` is not
        std::optional<StartFailure> failure;
        std::string reason;  // why, for a failure (path and cause)
    };
    GuardedView makeEffectView(const EffectInfo& effect, const QRectF& frame);

    // The defaults store the notes live in.
    platform::Defaults& defaults() { return defaults_; }

signals:
    void crashedChanged();

private:
    LiveGuard();
    void takeLeftoverNote();
    platform::PlistNode crashedList() const;
    void endOnTermination();

    platform::Defaults defaults_;
    std::vector<std::string> crashed_;
    std::map<std::string, std::string> versions_;
    platform::TerminationSignals* termination_ = nullptr;
};

#pragma once
// One screen-saver run under supervision, as the system's engine runs its separate saver host: the
// saver is loaded and shown by a host child process (HostProcess), while this side owns the bus
// name and posts "didstart"/"didstop" (RunAnnouncement) and watches the display's input on its
// own X connection, so that no saver can keep the screen:
//   - input (a key, a click, a real mouse movement) or stop() asks the host to end, and kills it by
//     its pid when it has not ended within kStopGraceSeconds;
//   - no frame for kHeartbeatSeconds once the windows are up (kLoadSeconds before that) kills it;
//   - a host that crashes ends the run at once.
// "didstop" is posted whenever the windows had come up, however the host ended.
#include "engine/HostProcess.h"
#include "engine/MouseMoveJudge.h"
#include "engine/RunAnnouncement.h"
#include "platform/core/Clock.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace platform {
class RawInputWatcher;
struct PointerState;
}  // namespace platform

namespace engine {

class SupervisedRun : public QObject {
    Q_OBJECT
public:
    static constexpr double kStopGraceSeconds = 1.0;
    static constexpr double kHeartbeatSeconds = 2.0;
    static constexpr double kLoadSeconds = 10.0;

    // `hostArguments`: the saver bundle (when one is named) and the options the host takes.
    explicit SupervisedRun(QStringList hostArguments, QObject* parent = nullptr);
    ~SupervisedRun() override;

    // Starts the host; finished() comes when the run is over (at once when no host can start).
    void start();
    // Asks the host to end, as input does.
    void stop(const QString& reason);

    bool isFinished() const { return finished_; }
    // Whether the user's input (not a signal, a crash or a hang) ended the run, seen by this side
    // or by the host itself.
    bool endedByInput() const { return endedByInput_; }

signals:
    // The engine's exit status for the run (ExitStatus.h).
    void finished(int status);
    // The first frames were drawn (after "didstart").
    void firstFrame();

private:
    void stopByInput(const QString& reason);
    void onShown();
    void onInputMove(const platform::PointerState& pointer);
    void checkHeartbeat();
    void killHung(const char* why);
    void onEnded(bool crashed, int exitCode);
    void finish(int status);

    QStringList hostArguments_;
    HostProcess host_;
    RunAnnouncement announcement_;
    std::unique_ptr<platform::RawInputWatcher> input_;
    std::optional<MouseMoveJudge> judge_;
    platform::RepeatingTimer watchdog_;
    platform::WorkHandle forcedStop_;
    double startedAt_ = 0;
    double lastBeat_ = 0;
    bool shown_ = false;
    bool sawFrame_ = false;
    bool stopping_ = false;
    bool killedHung_ = false;
    bool finished_ = false;
    bool endedByInput_ = false;
};

}  // namespace engine

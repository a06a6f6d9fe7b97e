#pragma once
// One screen-saver run under supervision, as the system's engine runs its separate saver host: the
// saver is loaded and shown by a host child process (HostProcess), while this side owns the bus
// name and posts "didstart"/"didstop" (RunAnnouncement) and watches the display's input on its
// own X connection (InputWatch), so that no saver can keep the screen:
//   - input (a key, a click, a real mouse movement) or stop() asks the host to end, and kills it by
//     its pid when it has not ended within kStopGraceSeconds;
//   - no frame for kHeartbeatSeconds once the windows are up (kLoadSeconds before that) kills it;
//   - a host that crashes ends the run at once.
// "didstop" is posted whenever the windows had come up, however the host ended. Everything runs on
// the given loop, whose time it reads.
#include "engine/HostProcess.h"
#include "engine/InputWatch.h"
#include "engine/MouseMoveJudge.h"
#include "engine/RunAnnouncement.h"
#include "platform/core/EventLoop.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SupervisedRun {
public:
    static constexpr double kStopGraceSeconds = 1.0;
    static constexpr double kHeartbeatSeconds = 2.0;
    static constexpr double kLoadSeconds = 10.0;

    // `hostArguments`: the saver bundle (when one is named) and the options the host takes.
    // `finished` gets the engine's exit status for the run (ExitStatus.h); it may destroy the run.
    SupervisedRun(platform::EventLoop& loop, std::vector<std::string> hostArguments,
                  std::function<void(int status)> finished);
    ~SupervisedRun();
    SupervisedRun(const SupervisedRun&) = delete;
    SupervisedRun& operator=(const SupervisedRun&) = delete;

    // Starts the host; finished comes when the run is over (at once when no host can start).
    void start();
    // Asks the host to end, as input does.
    void stop(const std::string& reason);

    bool isFinished() const { return finished_; }
    // Whether the user's input (not a signal, a crash or a hang) ended the run, seen by this side
    // or by the host itself.
    bool endedByInput() const { return endedByInput_; }

private:
    void stopByInput(const std::string& reason);
    void onShown();
    void onFrames();
    void onInputMove(const PointerState& pointer);
    void checkHeartbeat();
    void killHung(const char* why);
    void onEnded(bool crashed, int exitCode);
    void finish(int status);

    platform::EventLoop& loop_;
    std::vector<std::string> hostArguments_;
    std::function<void(int)> finishedReport_;
    HostProcess host_;
    RunAnnouncement announcement_;
    std::unique_ptr<InputWatch> input_;
    std::optional<MouseMoveJudge> judge_;
    platform::EventLoop::Timer watchdog_;
    platform::EventLoop::Timer forcedStop_;
    double startedAt_ = 0;
    double lastBeat_ = 0;
    bool shown_ = false;
    bool stopping_ = false;
    bool killedHung_ = false;
    bool finished_ = false;
    bool endedByInput_ = false;
};

}  // namespace engine

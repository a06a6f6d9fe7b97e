#include "engine/SupervisedRun.h"

#include "engine/EngineExecutables.h"
#include "engine/EngineLog.h"
#include "engine/ExitStatus.h"

#include <cstdio>

namespace engine {

namespace {

constexpr double kWatchdogInterval = 0.25;

}  // namespace

SupervisedRun::SupervisedRun(platform::EventLoop& loop, std::vector<std::string> hostArguments,
                             std::function<void(int status)> finished)
    : loop_(loop),
      hostArguments_(std::move(hostArguments)),
      finishedReport_(std::move(finished)),
      host_(loop, {.shown = [this] { onShown(); },
                   .started = [this] { announcement_.started(); },
                   .framesDrawn = [this] { onFrames(); },
                   .ended = [this](bool crashed, int exitCode) { onEnded(crashed, exitCode); }}) {}

SupervisedRun::~SupervisedRun() = default;

void SupervisedRun::start() {
    startedAt_ = loop_.now();
    const platform::Result<std::string> hostProgram = EngineExecutables::besideSelf(EngineExecutables::kEngine);
    if (!hostProgram) {
        reportError(hostProgram.error());
        finish(ExitStatus::kHostFailed);
        return;
    }
    if (!host_.start(*hostProgram, hostArguments_)) {
        reportError("cannot start the saver host " + *hostProgram);
        finish(ExitStatus::kHostFailed);
        return;
    }
    input_ = std::make_unique<InputWatch>(
        loop_, InputWatch::Reports{.keyPressed = [this] { stopByInput("key"); },
                                   .buttonPressed = [this] { stopByInput("click"); },
                                   .pointerMoved = [this](const PointerState& pointer) { onInputMove(pointer); }});
    watchdog_ = loop_.every(kWatchdogInterval, [this] { checkHeartbeat(); });
}

void SupervisedRun::stop(const std::string& reason) {
    if (stopping_ || finished_) return;
    stopping_ = true;
    engineLog().log("ended by %{public}s", reason);
    host_.askToStop();
    forcedStop_ = loop_.after(kStopGraceSeconds, [this] {
        if (host_.isRunning()) killHung("the saver host did not end when asked");
    });
}

void SupervisedRun::stopByInput(const std::string& reason) {
    if (!stopping_) endedByInput_ = true;
    stop(reason);
}

void SupervisedRun::onShown() {
    shown_ = true;
    lastBeat_ = loop_.now();
    std::optional<PixelPoint> pointer;
    if (auto state = input_ ? input_->pointer() : std::nullopt) pointer = state->position;
    judge_.emplace(lastBeat_, pointer);
    announcement_.shown();
}

void SupervisedRun::onFrames() { lastBeat_ = loop_.now(); }

void SupervisedRun::onInputMove(const PointerState& pointer) {
    // Before the windows are up there is no judge yet: motion then is not the user's answer.
    if (judge_ && judge_->isRealMove(pointer.position, loop_.now())) stopByInput("mouse movement");
}

void SupervisedRun::checkHeartbeat() {
    const double now = loop_.now();
    if (shown_ && now - lastBeat_ > kHeartbeatSeconds) killHung("the saver host drew no frame for two seconds");
    else if (!shown_ && now - startedAt_ > kLoadSeconds) killHung("the saver host showed nothing for ten seconds");
}

void SupervisedRun::killHung(const char* why) {
    if (killedHung_ || !host_.isRunning()) return;
    killedHung_ = true;
    engineLog().error("%{public}s; it is killed", std::string(why));
    std::fprintf(stderr, "ScreenSaverEngine: %s; it is killed\n", why);
    host_.kill();
}

void SupervisedRun::onEnded(bool crashed, int exitCode) {
    int status = ExitStatus::kDone;
    if (killedHung_) {
        status = ExitStatus::kHostFailed;
    } else if (crashed) {
        reportError("the saver host crashed");
        status = ExitStatus::kHostFailed;
    } else if (exitCode == ExitStatus::kSaverFailed || exitCode == ExitStatus::kDone) {
        status = exitCode;
        // The host also watches input and may end on a key before this side has read it; a host
        // that ends cleanly unasked ended on input (or on a restart of its stand-in), never failed.
        if (exitCode == ExitStatus::kDone && !stopping_) endedByInput_ = true;
    } else {
        reportError("the saver host ended with status " + std::to_string(exitCode));
        status = ExitStatus::kHostFailed;
    }
    finish(status);
}

void SupervisedRun::finish(int status) {
    if (finished_) return;
    finished_ = true;
    watchdog_.cancel();
    forcedStop_.cancel();
    input_.reset();
    announcement_.ended();
    // Last: the receiver may destroy this run.
    if (const auto report = finishedReport_) report(status);
}

}  // namespace engine

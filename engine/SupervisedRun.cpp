#include "engine/SupervisedRun.h"

#include "engine/EngineExecutables.h"
#include "engine/EngineLog.h"
#include "engine/ExitStatus.h"
#include "platform/capture/RawInputWatcher.h"

#include <cstdio>

#include <csignal>

namespace engine {

namespace {

constexpr double kWatchdogInterval = 0.25;

}  // namespace

SupervisedRun::SupervisedRun(QStringList hostArguments, QObject* parent)
    : QObject(parent), hostArguments_(std::move(hostArguments)) {
    connect(&host_, &HostProcess::shown, this, &SupervisedRun::onShown);
    connect(&host_, &HostProcess::started, this, [this] { announcement_.started(); });
    connect(&host_, &HostProcess::framesDrawn, this, [this] {
        lastBeat_ = platform::Clock::now();
        if (sawFrame_) return;
        sawFrame_ = true;
        emit firstFrame();
    });
    connect(&host_, &HostProcess::ended, this, &SupervisedRun::onEnded);
}

SupervisedRun::~SupervisedRun() = default;

void SupervisedRun::start() {
    startedAt_ = platform::Clock::now();
    const std::string hostProgram = EngineExecutables::besideSelf(EngineExecutables::kEngine);
    if (!host_.start(QString::fromStdString(hostProgram), hostArguments_)) {
        reportError("cannot start the saver host " + hostProgram);
        finish(ExitStatus::kHostFailed);
        return;
    }
    input_ = std::make_unique<platform::RawInputWatcher>();
    connect(input_.get(), &platform::RawInputWatcher::keyPressed, this, [this] { stopByInput(QStringLiteral("key")); });
    connect(input_.get(), &platform::RawInputWatcher::buttonPressed, this,
            [this] { stopByInput(QStringLiteral("click")); });
    connect(input_.get(), &platform::RawInputWatcher::pointerMoved, this, &SupervisedRun::onInputMove);
    watchdog_.start(kWatchdogInterval, this, [this] { checkHeartbeat(); });
}

void SupervisedRun::stop(const QString& reason) {
    if (stopping_ || finished_) return;
    stopping_ = true;
    engineLog().log("ended by %{public}s", reason.toStdString());
    host_.askToStop();
    forcedStop_ = platform::MainQueue::after(kStopGraceSeconds, this, [this] {
        if (host_.isRunning()) killHung("the saver host did not end when asked");
    });
}

void SupervisedRun::stopByInput(const QString& reason) {
    if (!stopping_) endedByInput_ = true;
    stop(reason);
}

void SupervisedRun::onShown() {
    shown_ = true;
    lastBeat_ = platform::Clock::now();
    std::optional<QPointF> pointer;
    if (auto state = input_ ? input_->pointer() : std::nullopt) pointer = QPointF(state->position);
    judge_.emplace(lastBeat_, pointer);
    announcement_.shown();
}

void SupervisedRun::onInputMove(const platform::PointerState& pointer) {
    // Before the windows are up there is no judge yet: motion then is not the user's answer.
    if (judge_ && judge_->isRealMove(QPointF(pointer.position), platform::Clock::now()))
        stopByInput(QStringLiteral("mouse movement"));
}

void SupervisedRun::checkHeartbeat() {
    const double now = platform::Clock::now();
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
    watchdog_.stop();
    forcedStop_.cancel();
    input_.reset();
    announcement_.ended();
    emit finished(status);
}

}  // namespace engine

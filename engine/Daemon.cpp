#include "engine/Daemon.h"

#include "engine/EngineLog.h"
#include "engine/HotCornerZones.h"
#include "engine/IdleSchedule.h"
#include "engine/RunAnnouncement.h"
#include "engine/ScreenRects.h"
#include "engine/SupervisedRun.h"

#include <algorithm>

namespace engine {

namespace {

// Changes of several files in a row (an atomic write, a settings window's batch) are read once.
constexpr double kReloadDelaySeconds = 0.1;

}  // namespace

Daemon::Daemon(platform::EventLoop& loop, std::vector<std::string> hostArguments, std::function<void()> ended)
    : loop_(loop), hostArguments_(std::move(hostArguments)), ended_(std::move(ended)) {
    if (const int descriptor = settingsFiles_.descriptor(); descriptor >= 0)
        settingsFilesWatch_ = loop_.watchReadable(descriptor, [this] { onSettingsFilesChanged(); });
}

Daemon::~Daemon() = default;

void Daemon::begin() {
    input_ = std::make_unique<InputWatch>(
        loop_, InputWatch::Reports{.pointerMoved = [this](const PointerState& pointer) { onPointerMoved(pointer); }});
    if (auto pointer = input_->pointer()) restingCorner_ = cornerOf(*pointer);
    reloadSettings();
}

void Daemon::reload() {
    if (ending_) return;
    reload_.cancel();
    engineLog().write("daemon restarted: reading the settings again");
    reloadSettings();
}

void Daemon::end() {
    ending_ = true;
    nextCheck_.cancel();
    if (run_ && !run_->isFinished()) {
        run_->stop("a signal");
        return;
    }
    if (const auto report = ended_) report();
}

void Daemon::onSettingsFilesChanged() {
    if (!settingsFiles_.takeChanges()) return;
    reload_ = loop_.after(kReloadDelaySeconds, [this] { reloadSettings(); });
}

void Daemon::reloadSettings() {
    settingsFiles_.watch();
    idleSeconds_ = StartSettings::idleSeconds();
    corners_ = StartSettings::corners();
    engineLog().log("daemon settings: idle time %{public}d s, corners %{public}d %{public}d %{public}d %{public}d",
                    idleSeconds_, corners_[0].action, corners_[1].action, corners_[2].action, corners_[3].action);
    if (!run_) scheduleIdleCheck(0);
}

void Daemon::scheduleIdleCheck(std::optional<double> seconds) {
    nextCheck_.cancel();
    if (!seconds || ending_) return;
    nextCheck_ = loop_.after(*seconds, [this] { checkIdle(); });
}

void Daemon::checkIdle() {
    if (run_ || ending_) return;
    IdleSchedule::Situation situation;
    situation.idleSeconds = idleTime_.secondsSinceLastInput();
    situation.thresholdSeconds = idleSeconds_;
    if (auto pointer = input_->pointer()) {
        const auto corner = cornerOf(*pointer);
        situation.pointerInDisablingCorner = corner && corners_[*corner].action == StartSettings::kDisableSaver;
    }
    if (runEndedWithoutInputAt_) situation.secondsSinceRunEndedWithoutInput = loop_.now() - *runEndedWithoutInputAt_;
    const IdleSchedule::Decision decision = IdleSchedule::decide(situation);
    if (decision.startNow) startRun("idle time");
    else scheduleIdleCheck(decision.nextCheckInSeconds);
}

std::optional<StartSettings::Corner> Daemon::cornerOf(const PointerState& pointer) const {
    const auto corner = HotCornerZones::cornerAt(pointer.position, screenRects());
    if (corner && !StartSettings::modifiersHeld(corners_[*corner].modifier, pointer.modifiers)) return std::nullopt;
    return corner;
}

void Daemon::onPointerMoved(const PointerState& pointer) {
    const auto corner = cornerOf(pointer);
    const bool entered = corner && corner != restingCorner_;
    restingCorner_ = corner;
    if (!entered || run_ || ending_) return;
    if (corners_[*corner].action == StartSettings::kStartSaver) startRun("hot corner");
}

void Daemon::startRun(const char* why) {
    nextCheck_.cancel();
    if (RunAnnouncement::anyRunGoes()) {
        engineLog().log("a screen-saver run already goes; the daemon starts none (%{public}s)", std::string(why));
        scheduleIdleCheck(std::max<double>(static_cast<double>(idleSeconds_), IdleSchedule::kShortestWaitSeconds));
        return;
    }
    engineLog().log("daemon starts the saver: %{public}s", std::string(why));
    run_ = std::make_shared<SupervisedRun>(loop_, hostArguments_, [this](int status) { onRunFinished(status); });
    run_->start();
}

void Daemon::onRunFinished(int status) {
    engineLog().log("daemon's run ended with status %{public}d", static_cast<std::int64_t>(status));
    if (run_->endedByInput()) runEndedWithoutInputAt_.reset();
    else runEndedWithoutInputAt_ = loop_.now();
    // The run is still reporting its end: it goes on the loop's next turn.
    finishedRunRelease_ = loop_.after(0, [finished = std::move(run_)] {});
    if (auto pointer = input_->pointer()) restingCorner_ = cornerOf(*pointer);
    if (ending_) {
        if (const auto report = ended_) report();
        return;
    }
    scheduleIdleCheck(0);
}

}  // namespace engine

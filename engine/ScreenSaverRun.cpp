#include "engine/ScreenSaverRun.h"

#include "engine/EngineLog.h"
#include "engine/PacingReportFile.h"

namespace engine {

ScreenSaverRun::ScreenSaverRun(HostWindowKind kind, std::string pacingReportPath, Announce announce)
    : pacingReportPath_(std::move(pacingReportPath)),
      hosts_(kind, false, recorderWhenAsked(pacingReportPath_, recorder_)) {
    if (announce == Announce::Yes) announcement_.emplace();
}

bool ScreenSaverRun::create(const SaverClass& saver, const std::vector<HostPlacement>& placements,
                            const std::string& noPlacementError) {
    if (placements.empty()) {
        reportError(noPlacementError);
        return false;
    }
    if (const platform::Status created = hosts_.create(saver, placements); !created) {
        reportError(created.error());
        return false;
    }
    return true;
}

void ScreenSaverRun::show() {
    if (announcement_) announcement_->shown();
    hosts_.show();
}

void ScreenSaverRun::start(SaverHosts::AfterTick afterTick) {
    hosts_.start(std::move(afterTick));
    if (announcement_) announcement_->started();
}

bool ScreenSaverRun::finish() {
    hosts_.stop();
    if (announcement_) announcement_->ended();
    return writePacingReportWhenAsked(pacingReportPath_, recorder_, hosts_.animationTimeInterval());
}

}  // namespace engine

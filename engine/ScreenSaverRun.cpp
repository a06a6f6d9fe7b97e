#include "engine/ScreenSaverRun.h"

#include "engine/EngineLog.h"
#include "engine/PacingReportFile.h"
#include "engine/ScreenSaverNotifications.h"

namespace engine {

ScreenSaverRun::ScreenSaverRun(HostWindowKind kind, std::string pacingReportPath)
    : pacingReportPath_(std::move(pacingReportPath)),
      hosts_(kind, false, recorderWhenAsked(pacingReportPath_, recorder_)),
      busName_(engineLog()) {}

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
    busName_.claim();
    hosts_.show();
}

void ScreenSaverRun::start(SaverHosts::AfterTick afterTick) {
    hosts_.start(std::move(afterTick));
    ScreenSaverNotifications::postDidStart();
}

bool ScreenSaverRun::finish() {
    hosts_.stop();
    ScreenSaverNotifications::postDidStop();
    busName_.release();
    return writePacingReportWhenAsked(pacingReportPath_, recorder_, hosts_.animationTimeInterval());
}

}  // namespace engine

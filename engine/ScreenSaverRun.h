#pragma once
// What a run as the screen saver (full screen or headless, not a preview) does around its own
// work: the hosts with their pacing recorder, the engine's bus name while the hosts are shown,
// the did-start and did-stop notifications, and the pacing report at the end.
#include "engine/PacingRecorder.h"
#include "engine/SaverHosts.h"
#include "platform/capture/ScreenSaverEngineBusName.h"

#include <string>
#include <vector>

namespace engine {

class ScreenSaverRun {
public:
    // Keeps the intervals between ticks only when a pacing report is asked for (a path).
    ScreenSaverRun(HostWindowKind kind, std::string pacingReportPath);

    // Makes a host per placement. False after reporting why: `noPlacementError` when there is no
    // placement, else the hosts' own error.
    bool create(const SaverClass& saver, const std::vector<HostPlacement>& placements,
                const std::string& noPlacementError);
    // Claims the bus name, then shows the hosts.
    void show();
    // Starts the hosts, then posts did-start.
    void start(SaverHosts::AfterTick afterTick = {});
    // Stops the hosts, posts did-stop, releases the bus name and writes the pacing report when
    // asked. False when that report could not be written.
    bool finish();

    SaverHosts& hosts() { return hosts_; }

private:
    std::string pacingReportPath_;
    PacingRecorder recorder_;
    SaverHosts hosts_;
    platform::ScreenSaverEngineBusName busName_;
};

}  // namespace engine

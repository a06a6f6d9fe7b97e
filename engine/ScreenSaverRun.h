#pragma once
// What a run as the screen saver (full screen or headless, not a preview) does around its own
// work: the hosts with their pacing recorder and the pacing report at the end; when the run
// announces itself (a headless run in one process), the engine's bus name while the hosts are
// shown and the did-start and did-stop notifications. A full-screen run in the saver host leaves
// announcing to its supervisor.
#include "engine/PacingRecorder.h"
#include "engine/SaverHosts.h"
#include "engine/RunAnnouncement.h"

#include <optional>

#include <string>
#include <vector>

namespace engine {

class ScreenSaverRun {
public:
    // Keeps the intervals between ticks only when a pacing report is asked for (a path).
    enum class Announce { Yes, No };
    ScreenSaverRun(HostWindowKind kind, std::string pacingReportPath, Announce announce);

    // Makes a host per placement. False after reporting why: `noPlacementError` when there is no
    // placement, else the hosts' own error.
    bool create(const SaverClass& saver, const std::vector<HostPlacement>& placements,
                const std::string& noPlacementError);
    // Claims the bus name (when announcing), then shows the hosts.
    void show();
    // Starts the hosts, then posts did-start (when announcing).
    void start(SaverHosts::AfterTick afterTick = {});
    // Stops the hosts, posts did-stop and releases the bus name (when announcing), and writes the pacing report when
    // asked. False when that report could not be written.
    bool finish();

    SaverHosts& hosts() { return hosts_; }

private:
    std::string pacingReportPath_;
    PacingRecorder recorder_;
    SaverHosts hosts_;
    std::optional<RunAnnouncement> announcement_;
};

}  // namespace engine

#include "engine/DirectRun.h"

#include "engine/EngineLog.h"
#include "engine/ExitStatus.h"
#include "engine/RunAnnouncement.h"
#include "engine/SupervisedRun.h"
#include "engine/TerminationWatch.h"
#include "platform/core/EventLoop.h"

#include <cstdio>

namespace engine {

std::vector<std::string> hostArguments(const EngineOptions& options) {
    std::vector<std::string> arguments;
    if (options.saverPath) arguments.push_back(*options.saverPath);
    if (!options.pacingReportPath.empty())
        arguments.insert(arguments.end(), {"--pacing-report", options.pacingReportPath});
    return arguments;
}

int runDirect(const EngineOptions& options) {
    if (RunAnnouncement::anyRunGoes()) {
        const char* message = "a screen-saver run is already going on this session; this one starts nothing";
        std::fprintf(stderr, "ScreenSaverEngine: %s\n", message);
        engineLog().write(message);
        return ExitStatus::kDone;
    }
    platform::EventLoop loop;
    SupervisedRun run(loop, hostArguments(options), [&loop](int status) { loop.quit(status); });
    const TerminationWatch terminationSignals(loop, {.terminate = [&run] { run.stop("a signal"); }});
    run.start();
    if (run.isFinished()) return ExitStatus::kHostFailed;
    return loop.run();
}

}  // namespace engine

// ScreenSaverEngineSupervisor: a full-screen run's supervisor (DirectRun.h) or the session's daemon
// (DaemonRun.h), started by ScreenSaverEngine in its own process for those two modes with its own
// arguments. It links no Qt: its loop, its input watch (Xlib), its bus client (libdbus) and its
// signal handling are its own; the saver hosts it starts are ScreenSaverEngine.
#include "engine/DaemonRun.h"
#include "engine/DirectRun.h"
#include "engine/EngineCommandLine.h"
#include "engine/EngineLog.h"
#include "engine/ExitStatus.h"
#include "platform/core/ExecutableAtStart.h"

int main(int argc, char** argv) {
    platform::ExecutableAtStart::take();
    const engine::CommandLineResult parsed = engine::parseCommandLine(engine::argumentsAfterProgram(argc, argv));
    const auto* options = std::get_if<engine::EngineOptions>(&parsed);
    if (options && options->mode == engine::EngineMode::FullScreen) return engine::runDirect(*options);
    if (options && options->mode == engine::EngineMode::Daemon) return engine::runDaemon(*options);
    engine::reportError("the supervisor runs only a full-screen run or the daemon, as ScreenSaverEngine starts it");
    return engine::ExitStatus::kBadArguments;
}

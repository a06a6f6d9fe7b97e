#include "engine/DaemonRun.h"

#include "engine/Daemon.h"
#include "engine/DaemonLock.h"
#include "engine/DirectRun.h"
#include "engine/EngineLog.h"
#include "engine/ExitStatus.h"
#include "engine/TerminationWatch.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Paths.h"
#include "platform/system/SystemAgents.h"

#include <cstdio>

namespace engine {

namespace {

constexpr const char* kAgentName = "Dock";

}  // namespace

int runDaemon(const EngineOptions& options) {
    const DaemonLock lock;
    if (lock.isHeldByAnother()) {
        const std::string message = "a daemon already runs for this display (lock " + lock.path() + "); this one ends";
        std::fprintf(stderr, "ScreenSaverEngine: %s\n", message.c_str());
        engineLog().write(message);
        return ExitStatus::kDone;
    }
    if (!lock.isHeld()) {
        reportError("cannot take the lock of this display's daemon: " + lock.error() + "; this one ends");
        return ExitStatus::kNoLock;
    }
    platform::EventLoop loop;
    Daemon daemon(loop, hostArguments(options), [&loop] { loop.quit(ExitStatus::kDone); });
    // Watched before the registration names SIGHUP, so a restart never meets its default disposition.
    const TerminationWatch signalWatch(loop, {.terminate = [&daemon] { daemon.end(); },
                                          .restart = [&daemon] { daemon.reload(); }});
    platform::SystemAgents::registerSelf(kAgentName, platform::SystemAgents::RestartSignal::reload);
    engineLog().log("daemon waiting; system root %{public}s", platform::Paths::systemRoot());
    daemon.begin();
    const int status = loop.run();
    platform::SystemAgents::unregister(kAgentName);
    return status;
}

int printDaemonLock() {
    const platform::Result<std::string> path = DaemonLock::pathForThisDisplay();
    if (!path) {
        reportError("no lock for this display's daemon: " + path.error());
        return ExitStatus::kNoLock;
    }
    std::printf("%s\n", path->c_str());
    return ExitStatus::kDone;
}

}  // namespace engine

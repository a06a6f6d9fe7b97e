#include "engine/DaemonRun.h"

#include "engine/Daemon.h"
#include "engine/DaemonLock.h"
#include "engine/DirectRun.h"
#include "engine/EngineLog.h"
#include "engine/ExitStatus.h"
#include "platform/core/Paths.h"
#include "platform/core/TerminationSignals.h"
#include "platform/system/SystemAgents.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace engine {

namespace {

constexpr const char* kAgentName = "Dock";

}  // namespace

int runDaemon(const EngineOptions& options) {
    const DaemonLock lock;
    if (!lock.isHeld()) {
        const std::string message = "a daemon already runs for this display (lock " + lock.path() + "); this one ends";
        std::fprintf(stderr, "ScreenSaverEngine: %s\n", message.c_str());
        engineLog().write(message);
        return ExitStatus::kDone;
    }
    Daemon daemon(hostArguments(options));
    platform::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &platform::TerminationSignals::received, &daemon, &Daemon::end);
    // Watched before the registration names SIGHUP, so a restart never meets its default disposition.
    platform::TerminationSignals restartSignal({SIGHUP});
    QObject::connect(&restartSignal, &platform::TerminationSignals::received, &daemon, &Daemon::reload);
    platform::SystemAgents::registerSelf(kAgentName, platform::SystemAgents::RestartSignal::reload);
    QObject::connect(&daemon, &Daemon::ended, [] { QCoreApplication::exit(ExitStatus::kDone); });
    engineLog().log("daemon waiting; system root %{public}s", platform::Paths::systemRoot());
    daemon.begin();
    const int status = QCoreApplication::exec();
    platform::SystemAgents::unregister(kAgentName);
    return status;
}

}  // namespace engine

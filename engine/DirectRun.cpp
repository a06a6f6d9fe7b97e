#include "engine/DirectRun.h"

#include "engine/EngineLog.h"
#include "engine/ExitStatus.h"
#include "engine/SupervisedRun.h"
#include "platform/core/TerminationSignals.h"
#include "platform/capture/ScreenSaverEngineStatus.h"

#include <QCoreApplication>

#include <cstdio>

namespace engine {

QStringList hostArguments(const EngineOptions& options) {
    QStringList arguments;
    if (options.saverPath) arguments << QString::fromStdString(*options.saverPath);
    if (!options.pacingReportPath.empty())
        arguments << QStringLiteral("--pacing-report") << QString::fromStdString(options.pacingReportPath);
    return arguments;
}

int runDirect(const EngineOptions& options) {
    if (platform::ScreenSaverEngineStatus().isRunning()) {
        const char* message = "a screen-saver run is already going on this session; this one starts nothing";
        std::fprintf(stderr, "ScreenSaverEngine: %s\n", message);
        engineLog().write(message);
        return ExitStatus::kDone;
    }
    SupervisedRun run(hostArguments(options));
    platform::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &platform::TerminationSignals::received, &run,
                     [&run] { run.stop(QStringLiteral("a signal")); });
    QObject::connect(&run, &SupervisedRun::finished, [](int status) { QCoreApplication::exit(status); });
    run.start();
    if (run.isFinished()) return ExitStatus::kHostFailed;
    return QCoreApplication::exec();
}

}  // namespace engine

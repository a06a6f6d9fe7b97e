#include "engine/FullScreenRun.h"

#include "engine/EngineBusName.h"
#include "engine/EngineLog.h"
#include "engine/ExitStatus.h"
#include "engine/InputEndWatcher.h"
#include "engine/PacingRecorder.h"
#include "engine/PacingReportFile.h"
#include "engine/SaverHosts.h"
#include "engine/ScreenSaverNotifications.h"
#include "engine/TerminationSignals.h"
#include "platform/core/Clock.h"

#include <QApplication>
#include <QCursor>
#include <QWindow>

namespace engine {

namespace {

// Without a window manager nobody gives the saver the keyboard: it takes it, as a screen saver
// does, once its first window is mapped.
void takeKeyboard(HostWindow& window) {
    platform::MainQueue::async(&window, [&window] {
        window.activateWindow();
        window.grabKeyboard();
    });
}

}  // namespace

int runFullScreen(const SaverClass& saver, const EngineOptions& options) {
    const std::vector<HostPlacement> placements = fullScreenPlacements();
    if (placements.empty()) {
        reportError("there is no screen to show the saver on");
        return ExitStatus::kSaverFailed;
    }
    PacingRecorder recorder;
    SaverHosts hosts(HostWindowKind::FullScreen, false, &recorder);
    std::string error;
    if (!hosts.create(saver, placements, &error)) {
        reportError(error);
        return ExitStatus::kSaverFailed;
    }

    EngineBusName busName;
    busName.claim();
    hosts.show();
    InputEndWatcher input(MouseMoveJudge(platform::Clock::now(), QCursor::pos()));
    for (std::size_t host = 0; host < hosts.count(); ++host) input.watch(hosts.window(host).windowHandle());
    takeKeyboard(hosts.window(0));

    hosts.start();
    ScreenSaverNotifications::postDidStart();
    engineLog().log("running %{public}s on %{public}d screen(s)",
                    {saver.bundlePath, static_cast<std::int64_t>(hosts.count())});

    TerminationSignals terminationSignals;
    QObject::connect(&input, &InputEndWatcher::inputEnded, [](const QString& reason) {
        engineLog().log("ended by %{public}s", {reason.toStdString()});
        QCoreApplication::exit(ExitStatus::kDone);
    });
    QObject::connect(&terminationSignals, &TerminationSignals::received, [] {
        engineLog().log("ended by a signal");
        QCoreApplication::exit(ExitStatus::kDone);
    });
    QApplication::exec();

    hosts.stop();
    ScreenSaverNotifications::postDidStop();
    busName.release();
    return writePacingReportWhenAsked(options.pacingReportPath, recorder, hosts.animationTimeInterval())
               ? ExitStatus::kDone
               : ExitStatus::kSaverFailed;
}

}  // namespace engine

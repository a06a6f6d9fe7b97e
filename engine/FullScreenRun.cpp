#include "engine/FullScreenRun.h"

#include "engine/EngineLog.h"
#include "engine/ExitStatus.h"
#include "engine/HostLink.h"
#include "engine/InputEndWatcher.h"
#include "engine/ScreenSaverRun.h"
#include "platform/core/TerminationSignals.h"
#include "platform/core/Clock.h"
#include "platform/system/SystemAgents.h"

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

constexpr const char* kAgentName = "legacyScreenSaver";

}  // namespace

int runFullScreen(const SaverClass& saver, const EngineOptions& options, HostLink& link) {
    ScreenSaverRun run(HostWindowKind::FullScreen, options.pacingReportPath, ScreenSaverRun::Announce::No);
    if (!run.create(saver, fullScreenPlacements(), "there is no screen to show the saver on"))
        return ExitStatus::kSaverFailed;
    SaverHosts& hosts = run.hosts();

    platform::SystemAgents::registerSelf(kAgentName);
    run.show();
    link.sendShown();
    const QPoint pointer = QCursor::pos();
    InputEndWatcher input(MouseMoveJudge(platform::Clock::now(), PixelPoint{pointer.x(), pointer.y()}));
    for (std::size_t host = 0; host < hosts.count(); ++host) input.watch(hosts.window(host).windowHandle());
    takeKeyboard(hosts.window(0));

    run.start([&link](std::size_t) { link.sendFrame(); });
    link.sendStarted();
    engineLog().log("running %{public}s on %{public}d screen(s)",
                    saver.bundlePath, static_cast<std::int64_t>(hosts.count()));

    platform::TerminationSignals terminationSignals;
    QObject::connect(&input, &InputEndWatcher::inputEnded, [](const QString& reason) {
        engineLog().log("ended by %{public}s", reason.toStdString());
        QCoreApplication::exit(ExitStatus::kDone);
    });
    QObject::connect(&terminationSignals, &platform::TerminationSignals::received, [] {
        engineLog().log("ended by a signal");
        QCoreApplication::exit(ExitStatus::kDone);
    });
    QObject::connect(&link, &HostLink::stopAsked, [] {
        engineLog().log("ended by the supervisor");
        QCoreApplication::exit(ExitStatus::kDone);
    });
    QApplication::exec();

    platform::SystemAgents::unregister(kAgentName);
    return run.finish() ? ExitStatus::kDone : ExitStatus::kSaverFailed;
}

}  // namespace engine

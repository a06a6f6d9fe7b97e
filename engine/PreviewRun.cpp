#include "engine/PreviewRun.h"

#include "engine/EngineLog.h"
#include "engine/ExitStatus.h"
#include "engine/PacingRecorder.h"
#include "engine/PacingReportFile.h"
#include "engine/SaverHosts.h"
#include "platform/core/TerminationSignals.h"
#include "engine/WindowClosedWatcher.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace engine {

namespace {

HostPlacement centredOnMainScreen(const QSize& size) {
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect geometry(QPoint(0, 0), size);
    if (screen) geometry.moveCenter(screen->availableGeometry().center());
    return {screen, geometry};
}

}  // namespace

int runPreview(const SaverClass& saver, const EngineOptions& options) {
    PacingRecorder recorder;
    SaverHosts hosts(HostWindowKind::Preview, true, recorderWhenAsked(options.pacingReportPath, recorder));
    const QSize size(options.previewSize.width, options.previewSize.height);
    if (const platform::Status created = hosts.create(saver, {centredOnMainScreen(size)}); !created) {
        reportError(created.error());
        return ExitStatus::kSaverFailed;
    }
    HostWindow& window = hosts.window(0);
    window.setWindowTitle(QStringLiteral("Screen saver preview"));
    hosts.show();
    hosts.start();

    platform::TerminationSignals terminationSignals;
    WindowClosedWatcher closing(&window);
    QObject::connect(&closing, &WindowClosedWatcher::closed, [] { QCoreApplication::exit(ExitStatus::kDone); });
    QObject::connect(&terminationSignals, &platform::TerminationSignals::received, [] { QCoreApplication::exit(ExitStatus::kDone); });
    QApplication::exec();

    hosts.stop();
    return writePacingReportWhenAsked(options.pacingReportPath, recorder, hosts.animationTimeInterval())
               ? ExitStatus::kDone
               : ExitStatus::kSaverFailed;
}

}  // namespace engine

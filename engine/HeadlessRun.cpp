#include "engine/HeadlessRun.h"

#include "engine/EngineLog.h"
#include "engine/ExitStatus.h"
#include "engine/ScreenSaverRun.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPixmap>

namespace engine {

namespace {

platform::Status writeFrame(HostWindow& window, const std::string& path) {
    const QImage picture = window.grab().toImage();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG")) return platform::Failure{"cannot encode the frame " + path};
    return platform::Files::writeAtomically(path, std::string_view(bytes.constData(), std::size_t(bytes.size())), 0644);
}

}  // namespace

int runHeadless(const SaverClass& saver, const EngineOptions& options) {
    if (!platform::Files::createFolders(options.outputDir)) {
        reportError("cannot create the output folder " + options.outputDir);
        return ExitStatus::kBadArguments;
    }
    ScreenSaverRun run(HostWindowKind::Offstage, options.pacingReportPath, ScreenSaverRun::Announce::Yes);
    const QSize frameSize(options.frameSize.width, options.frameSize.height);
    if (!run.create(saver, placementsOfSize(frameSize), "there is no screen to render the saver for"))
        return ExitStatus::kSaverFailed;
    SaverHosts& hosts = run.hosts();
    run.show();

    std::vector<int> framesWritten(hosts.count(), 0);
    std::size_t hostsDone = 0;
    int status = ExitStatus::kDone;
    run.start([&](std::size_t host) {
        if (framesWritten[host] >= options.frames) return;
        const int frame = ++framesWritten[host];
        const std::string path = platform::Paths::join(
            options.outputDir, std::to_string(hosts.displayID(host)) + "-" + std::to_string(frame) + ".png");
        if (const platform::Status written = writeFrame(hosts.window(host), path); !written) {
            reportError(written.error());
            status = ExitStatus::kSaverFailed;
            QCoreApplication::exit(status);
            return;
        }
        if (frame < options.frames) return;
        hosts.stopTicking(host);
        if (++hostsDone == hosts.count()) QCoreApplication::exit(status);
    });
    QApplication::exec();

    if (!run.finish()) status = ExitStatus::kSaverFailed;
    return status;
}

}  // namespace engine

#include "engine/ConfigureRun.h"

#include "engine/EngineLog.h"
#include "engine/ExitStatus.h"
#include "engine/WindowClosedWatcher.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace engine {

namespace {
// The size of the preview a settings pane makes before it asks for the sheet.
const QRectF kPreviewFrame(0, 0, 400, 225);
}  // namespace

int runConfigure(const SaverClass& saver) {
    std::unique_ptr<platform::ScreenSaverView> view(saver.principalClass->createScreenSaverView(kPreviewFrame, true));
    if (!view) {
        reportError("the saver's initialiser gave no view (" + saver.bundlePath + ")");
        return ExitStatus::kSaverFailed;
    }
    QWidget* sheet = view->hasConfigureSheet() ? view->configureSheet() : nullptr;
    if (!sheet) {
        std::printf("there are no options to configure for %s\n", saver.bundlePath.c_str());
        return ExitStatus::kDone;
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed = sheet->frameGeometry();
        placed.moveCenter(screen->availableGeometry().center());
        sheet->move(placed.topLeft());
    }
    WindowClosedWatcher closing(sheet);
    QObject::connect(&closing, &WindowClosedWatcher::closed, [] { QCoreApplication::exit(ExitStatus::kDone); });
    sheet->show();
    sheet->raise();
    sheet->activateWindow();
    return QApplication::exec();
}

}  // namespace engine

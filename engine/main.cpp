// ScreenSaverEngine: runs a saver bundle full screen, as a preview, as its configure sheet, or
// headless into PNG files. See EngineCommandLine.h for the command line.
#include "engine/ConfigureRun.h"
#include "engine/EngineCommandLine.h"
#include "engine/EngineLog.h"
#include "engine/ExitStatus.h"
#include "engine/FullScreenRun.h"
#include "engine/HeadlessRun.h"
#include "engine/PreviewRun.h"
#include "engine/QtPlatformChoice.h"
#include "engine/SaverLoader.h"

#include <QApplication>

#include <cstdio>

namespace {

int run(const engine::EngineOptions& options) {
    auto loaded = engine::loadSaverClass(options.saverPath);
    if (auto* failure = std::get_if<engine::SaverLoadError>(&loaded)) {
        engine::reportError(failure->message);
        return engine::ExitStatus::kSaverFailed;
    }
    const auto& saver = std::get<engine::SaverClass>(loaded);
    switch (options.mode) {
    case engine::EngineMode::FullScreen:
        return engine::runFullScreen(saver, options);
    case engine::EngineMode::Preview:
        return engine::runPreview(saver, options);
    case engine::EngineMode::Configure:
        return engine::runConfigure(saver);
    case engine::EngineMode::Headless:
        return engine::runHeadless(saver, options);
    }
    return engine::ExitStatus::kBadArguments;
}

}  // namespace

int main(int argc, char** argv) {
    engine::chooseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    const engine::CommandLineResult parsed = engine::parseCommandLine(QApplication::arguments().mid(1));
    if (std::holds_alternative<engine::HelpRequested>(parsed)) {
        std::fputs(engine::usageText().c_str(), stdout);
        return engine::ExitStatus::kDone;
    }
    if (auto* error = std::get_if<engine::CommandLineError>(&parsed)) {
        std::fprintf(stderr, "ScreenSaverEngine: %s\n%s", error->message.c_str(), engine::usageText().c_str());
        return engine::ExitStatus::kBadArguments;
    }
    return run(std::get<engine::EngineOptions>(parsed));
}

// ScreenSaverEngine: runs a saver bundle (the one given, else the one chosen in the wallpaper store)
// full screen, as a preview, as its configure sheet, or headless into PNG files. See
// EngineCommandLine.h for the command line.
#include "engine/ChosenSaver.h"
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

// The bundle the command line names, else the one chosen in the wallpaper store.
std::variant<std::string, engine::SaverLoadError> saverToRun(const engine::EngineOptions& options) {
    if (options.saverPath) return *options.saverPath;
    auto chosen = engine::chosenSaver();
    if (const auto* path = std::get_if<std::string>(&chosen))
        engine::engineLog().write("running the saver chosen in the wallpaper store: " + *path);
    return chosen;
}

int run(const engine::EngineOptions& options) {
    const auto saverPath = saverToRun(options);
    if (const auto* failure = std::get_if<engine::SaverLoadError>(&saverPath)) {
        engine::reportError(failure->message);
        return engine::ExitStatus::kSaverFailed;
    }
    auto loaded = engine::loadSaverClass(std::get<std::string>(saverPath));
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

// ScreenSaverEngine: runs a saver (the bundle given, else the saver chosen in the wallpaper store:
// a bundle, or the system's default saver for the store's default choice and in place of a chosen
// bundle that is gone or cannot be loaded) full screen (a
// supervisor and its saver host process), as a preview, as its configure sheet, or headless into
// PNG files; or waits as the session's daemon and runs it on idle and on hot corners. See
// EngineCommandLine.h for the command line. A full-screen run's supervisor and the daemon run in
// the bundle's program without Qt (EngineExecutables.h): this process becomes that program before
// it starts Qt's GUI.
#include "engine/ChosenSaver.h"
#include "engine/ConfigureRun.h"
#include "engine/DaemonRun.h"
#include "engine/EngineCommandLine.h"
#include "engine/EngineExecutables.h"
#include "engine/EngineLog.h"
#include "engine/ExitStatus.h"
#include "engine/FullScreenRun.h"
#include "engine/HeadlessRun.h"
#include "engine/HostLink.h"
#include "engine/PreviewRun.h"
#include "engine/SaverLoader.h"
#include "platform/core/ExecutableAtStart.h"
#include "platform/core/QtPlatformChoice.h"

#include <QApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {

// The saver the command line names, else the one chosen in the wallpaper store (ChosenSaver.h).
// A bundle named on the command line runs or fails: the user asked for that one.
platform::Result<engine::SaverClass> saverToRun(const engine::EngineOptions& options) {
    if (options.saverPath) return engine::loadSaverClass(*options.saverPath);
    return engine::chosenSaverClass();
}

bool isSupervising(engine::EngineMode mode) {
    return mode == engine::EngineMode::FullScreen || mode == engine::EngineMode::Daemon;
}

// The supervising modes load no saver code (their host processes do) and need no Qt: the
// supervisor program takes them over with the same arguments, in this process. Returns only when
// it cannot be started.
int handOverToSupervisor(int argc, char** argv) {
    const platform::Result<std::string> supervisor =
        engine::EngineExecutables::besideSelf(engine::EngineExecutables::kSupervisor);
    if (!supervisor) {
        engine::reportError(supervisor.error());
        return engine::ExitStatus::kHostFailed;
    }
    std::vector<char*> arguments(argv, argv + argc + 1);
    arguments[0] = const_cast<char*>(supervisor->c_str());
    ::execv(supervisor->c_str(), arguments.data());
    engine::reportError("cannot start the supervisor " + *supervisor + ": " + std::strerror(errno));
    return engine::ExitStatus::kHostFailed;
}

// A saver host whose run is over ends at once: its windows are gone, its report is written and its
// log lines are out. Tearing Qt and the saver's code down would only repeat what the end of the
// process does, and on a loaded machine it takes longer than the supervisor waits for a host it
// asked to end (SupervisedRun.h), which would then count the host as hung and kill it.
[[noreturn]] void endHost(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

std::optional<engine::EngineMode> modeAsked(const engine::CommandLineResult& parsed) {
    if (const auto* options = std::get_if<engine::EngineOptions>(&parsed)) return options->mode;
    return std::nullopt;
}

int run(const engine::EngineOptions& options) {
    // Taken before loading, so that a host whose saver cannot load still closes its link.
    std::optional<engine::HostLink> link;
    if (options.mode == engine::EngineMode::Host) link.emplace(options.hostSocket);

    const auto loaded = saverToRun(options);
    if (!loaded) {
        engine::reportError(loaded.error());
        return engine::ExitStatus::kSaverFailed;
    }
    const engine::SaverClass& saver = *loaded;
    switch (options.mode) {
    case engine::EngineMode::Host:
        endHost(engine::runFullScreen(saver, options, *link));
    case engine::EngineMode::FullScreen:
    case engine::EngineMode::Daemon:
        break;  // handed over to the supervisor before Qt started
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
    platform::ExecutableAtStart::take();
    // Before Qt: what needs no display is answered without one.
    const engine::CommandLineResult asked = engine::parseCommandLine(engine::argumentsAfterProgram(argc, argv));
    if (std::holds_alternative<engine::DaemonLockRequested>(asked)) return engine::printDaemonLock();
    if (const auto mode = modeAsked(asked); mode && isSupervising(*mode)) return handOverToSupervisor(argc, argv);
    platform::chooseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    // After Qt took the options that are its own out of argc and argv.
    const engine::CommandLineResult parsed = engine::parseCommandLine(engine::argumentsAfterProgram(argc, argv));
    if (std::holds_alternative<engine::HelpRequested>(parsed)) {
        std::fputs(engine::usageText().c_str(), stdout);
        return engine::ExitStatus::kDone;
    }
    if (std::holds_alternative<engine::DaemonLockRequested>(parsed)) return engine::printDaemonLock();
    if (auto* error = std::get_if<engine::CommandLineError>(&parsed)) {
        std::fprintf(stderr, "ScreenSaverEngine: %s\n%s", error->message.c_str(), engine::usageText().c_str());
        return engine::ExitStatus::kBadArguments;
    }
    return run(std::get<engine::EngineOptions>(parsed));
}

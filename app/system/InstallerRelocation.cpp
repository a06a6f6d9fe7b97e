#include "app/system/InstallerRelocation.h"

#include "app/foundation/HelperLog.h"
#include "app/system/InstallerFileOperations.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/AppExit.h"
#include "platform/system/ApplicationWorkspace.h"
#include "platform/system/MainBundle.h"

#include <unistd.h>

#include <exception>

namespace Installer {

namespace {

namespace Workspace = platform::ApplicationWorkspace;

constexpr const char* kCopyFailed = "Could not copy Lumora into Applications. Drag it there in Finder instead.";
constexpr int kQuitChecks = 30;
constexpr double kQuitCheckInterval = 0.1;

// Asks every other running copy of this app (by its bundle identifier, the empty one when it has
// none, which names no application) to quit, one after the other, waiting up to 3 s for each
// before ending it.
void quitOtherInstances() {
    const std::string identifier = platform::MainBundle::identifier().value_or(std::string());
    for (const auto& instance : Workspace::runningApplications(identifier)) {
        if (instance.pid == ::getpid()) continue;
        platform::Clock::endPolitelyOrForce({.ask = [&] { Workspace::terminate(instance); },
                                             .ended = [&] { return Workspace::isTerminated(instance); },
                                             .force = [&] { Workspace::forceTerminate(instance); }},
                                            kQuitChecks, kQuitCheckInterval);
    }
}

std::function<void()>& beforeRelaunch() {
    static std::function<void()> work;
    return work;
}

}  // namespace

bool inApplications() {
    auto app = platform::MainBundle::path();
    const std::string prefix = platform::Paths::system("/Applications/");
    return app && app->compare(0, prefix.size(), prefix) == 0;
}

void moveToApplicationsAndRelaunch() {
    quitOtherInstances();

    const std::string temporary = platform::Paths::system("/Applications/.Lumora-installing.app");
    const std::string destination = platform::Paths::system("/Applications/Lumora.app");
    platform::Files::removeAll(temporary);
    auto app = platform::MainBundle::path();
    if (!app) throw Failure(kCopyFailed);
    try {
        FileOperations::copyBundle(*app, temporary);
    } catch (const std::exception&) {
        throw Failure(kCopyFailed);
    }
    FileOperations::putInPlace(temporary, destination);

    if (beforeRelaunch()) beforeRelaunch()();
    if (!Workspace::openApplication(destination))
        helperLog().log("installer relaunch failed: cannot open %{public}s; quitting anyway", destination);
    platform::AppExit::exit(0);
}

void setBeforeRelaunch(std::function<void()> work) { beforeRelaunch() = std::move(work); }

}  // namespace Installer

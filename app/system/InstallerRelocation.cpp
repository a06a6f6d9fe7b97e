#include "app/system/InstallerRelocation.h"

#include "app/foundation/HelperLog.h"
#include "app/system/AppInstance.h"
#include "app/system/InstallerFileOperations.h"
#include "platform/core/AppExit.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/system/ApplicationWorkspace.h"
#include "platform/system/MainBundle.h"
#include "platform/system/SessionInstance.h"

#include <QString>

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <system_error>

namespace Installer {

namespace {

namespace Workspace = platform::ApplicationWorkspace;

constexpr const char* kCopyFailed = "Could not copy Lumora into Applications. Drag it there in Finder instead.";
// The moved copy carries on with the setup, whose first step started the move.
constexpr const char* kCarryOnWithSetup = "norvasavers://setup";
constexpr int kQuitChecks = 30;
constexpr double kQuitCheckInterval = 0.1;

// Asks this session's instance of the app to quit when it is another process: the copy listening
// on the app's single-instance socket, when it runs from a bundle with this app's identifier (the
// empty one when it has none, which names no application). Asked over that socket, then checked
// every 0.1 s up to 30 times and ended when it still runs. This copy, when it is the one listening,
// is no other instance.
void quitSessionInstance() {
    auto listener = platform::SessionInstance::connect(AppInstance::kName);
    if (!listener || listener->pid() == ::getpid()) return;
    const std::string identifier = platform::MainBundle::identifier().value_or(std::string());
    const auto instance = Workspace::runningApplication(listener->pid(), identifier);
    if (!instance) return;
    platform::Clock::endPolitelyOrForce(
        {.ask =
             [&] {
                 const platform::Status told = listener->tell(AppInstance::kQuit);
                 if (!told)
                     helperLog().error("installer move: cannot ask the running instance to quit: %{public}s",
                                       told.error());
             },
         .ended = [&] { return Workspace::isTerminated(*instance); },
         .force = [&] { Workspace::forceTerminate(*instance); }},
        kQuitChecks, kQuitCheckInterval);
}

// Copies the app to the temporary place beside its destination, creating the Applications folder
// when it is missing. A failure is logged with the file system's reason and thrown as the user's
// sentence.
void copyIntoApplications(const std::string& app, const std::string& temporary) {
    const std::string applications = platform::Paths::parent(temporary);
    std::error_code created;
    std::filesystem::create_directories(applications, created);
    if (created) {
        helperLog().error("installer move: cannot create %{public}s: %{public}s", applications, created.message());
        throw Failure(kCopyFailed);
    }
    try {
        FileOperations::copyBundle(app, temporary);
    } catch (const std::exception& error) {
        const auto* fileError = dynamic_cast<const std::filesystem::filesystem_error*>(&error);
        helperLog().error("installer move: cannot copy %{public}s to %{public}s: %{public}s", app, temporary,
                          fileError ? fileError->code().message() : std::string(error.what()));
        throw Failure(kCopyFailed);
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
    quitSessionInstance();

    const std::string temporary = platform::Paths::system("/Applications/.Lumora-installing.app");
    const std::string destination = platform::Paths::system("/Applications/Lumora.app");
    platform::Files::removeAll(temporary);
    auto app = platform::MainBundle::path();
    if (!app) {
        helperLog().error("installer move: this app runs from no bundle folder");
        throw Failure(kCopyFailed);
    }
    copyIntoApplications(*app, temporary);
    try {
        FileOperations::putInPlace(temporary, destination);
    } catch (const std::filesystem::filesystem_error& error) {
        helperLog().error("installer move: cannot put %{public}s in place: %{public}s", destination,
                          error.code().message());
        throw;
    }

    if (beforeRelaunch()) beforeRelaunch()();
    if (!Workspace::openApplication(destination, {QString::fromLatin1(kCarryOnWithSetup)}))
        helperLog().log("installer relaunch failed: cannot open %{public}s; quitting anyway", destination);
    platform::AppExit::exit(0);
}

void setBeforeRelaunch(std::function<void()> work) { beforeRelaunch() = std::move(work); }

}  // namespace Installer

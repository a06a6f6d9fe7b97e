#include "app/system/InstallerSelectionRuntime.h"

#include "app/system/InstallerSettingsPanes.h"
#include "app/system/InstallerTestMode.h"
#include "platform/core/Clock.h"
#include "platform/system/ApplicationWorkspace.h"
#include "platform/system/SystemAgents.h"

#include <algorithm>
#include <atomic>

namespace Installer::SelectionRuntime {

namespace {

namespace Apps = platform::ApplicationWorkspace;

// The stand-ins' registered names: the wallpaper agent, and System Settings' wallpaper extension
// (after its executable "Wallpaper.appex/Contents/MacOS/Wallpaper").
constexpr const char* kWallpaperAgent = "WallpaperAgent";
constexpr const char* kWallpaperExtension = "Wallpaper";

constexpr int kQuitChecks = 50;
constexpr double kQuitCheckInterval = 0.1;
constexpr double kAfterQuit = 0.5;

std::atomic<const Overrides*>& installed() {
    static std::atomic<const Overrides*> overrides{nullptr};
    return overrides;
}

const Overrides* overrides() { return installed().load(); }

bool anyRunning(const std::vector<Apps::RunningApplication>& applications) {
    return std::any_of(applications.begin(), applications.end(),
                       [](const auto& application) { return !Apps::isTerminated(application); });
}

}  // namespace

bool quitSystemSettings() {
    if (testing()) return false;
    if (overrides() && overrides()->quitSystemSettings) return overrides()->quitSystemSettings();
    const auto running = Apps::runningApplications(settingsID);
    if (running.empty()) return false;
    const auto askAll = [&] {
        for (const auto& application : running) Apps::terminate(application);
    };
    const auto forceTheRest = [&] {
        for (const auto& application : running)
            if (!Apps::isTerminated(application)) Apps::forceTerminate(application);
    };
    platform::Clock::endPolitelyOrForce(
        {.ask = askAll, .ended = [&] { return !anyRunning(running); }, .force = forceTheRest}, kQuitChecks,
        kQuitCheckInterval);
    platform::SystemAgents::restart(kWallpaperExtension);
    wait(kAfterQuit);
    return true;
}

void reopenSystemSettings() {
    if (testing()) return;
    openScreenSaverSettings();
}

void restartWallpaperAgent() {
    if (overrides() && overrides()->restartWallpaperAgent) return overrides()->restartWallpaperAgent();
    platform::SystemAgents::restart(kWallpaperAgent);
}

void wait(double seconds) {
    if (overrides() && overrides()->wait) return overrides()->wait(seconds);
    platform::Clock::sleep(seconds);
}

ScopedOverride::ScopedOverride(Overrides overrides) : previous_(nullptr), overrides_(std::move(overrides)) {
    previous_ = installed().exchange(&overrides_);
}

ScopedOverride::~ScopedOverride() { installed().store(previous_); }

}  // namespace Installer::SelectionRuntime

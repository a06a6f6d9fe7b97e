#pragma once
// What a selection does to the rest of the system around its writes of the wallpaper store:
// quitting and reopening System Settings, restarting the wallpaper agent and waiting for it.
// Processes are never found by name: System Settings by its bundle identifier, the agents only as
// the stand-ins registered with platform::SystemAgents.
#include <functional>

namespace Installer::SelectionRuntime {

// System Settings' bundle identifier.
inline constexpr const char* settingsID = "com.apple.systempreferences";

// Quits System Settings (asks, checks every 0.1 s on platform::Clock and force-quits what is still
// running after 5 s), ends its wallpaper extension and waits 0.5 s; true when System Settings had
// been running. False at once in test mode.
bool quitSystemSettings();

// Opens System Settings at the wallpaper pane again; nothing in test mode.
void reopenSystemSettings();

// Ends the wallpaper agent, which the system starts again and which then reads the store anew.
void restartWallpaperAgent();

// Blocks the calling thread for the seconds (platform::Clock::sleep, so a FakeClock drives it).
void wait(double seconds);

// Tests replace the agent restart, wait() (to note the waits; the checks while System Settings
// quits sleep on platform::Clock directly) and quitting System Settings (outside test mode) for
// the life of the object. Any may be left empty to keep the real one.
struct Overrides {
    std::function<void()> restartWallpaperAgent{};
    std::function<void(double seconds)> wait{};
    std::function<bool()> quitSystemSettings{};
};

class ScopedOverride {
public:
    explicit ScopedOverride(Overrides overrides);
    ~ScopedOverride();
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    const Overrides* previous_;
    Overrides overrides_;
};

}  // namespace Installer::SelectionRuntime

#pragma once
// The environment of one of our programs started by an end-to-end test: the system's, with the
// home, system root and XDG folders of the test's scratch machine, its X display (none: offscreen)
// and its session bus, and without what would reach past them: the developer's desktop-session
// hints (which steer xdg-open), test mode, a main-bundle override, screenshot scrolling and the
// generic-desktop switch.
#include <QProcessEnvironment>

#include <string>

namespace testsupport {

struct AppPlaces {
    std::string home{};
    std::string systemRoot{};
    std::string runtimeDir{};  // XDG_RUNTIME_DIR
    std::string configHome{};  // XDG_CONFIG_HOME
    std::string dataHome{};    // XDG_DATA_HOME
    std::string display{};     // empty: offscreen, DISPLAY unset
    std::string busAddress{};  // empty: the session bus of the test itself
};

QProcessEnvironment appEnvironment(const AppPlaces& places);

// The process environment with the overrides in effect applied (platform::Env::ScopedOverride):
// what a child process needs to see what this process's own code sees.
QProcessEnvironment environmentSeenHere();

}  // namespace testsupport

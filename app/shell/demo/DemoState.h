#pragma once
// The demo's state line: what the settings window, the app and the live preview are doing, and the
// process's footprint.
#include <optional>
#include <string>

namespace DemoState {

struct Facts {
    bool occlusionVisible = false;     // the settings window exists and can be seen
    bool active = false;               // the app is the active application
    std::optional<std::string> live;   // the effect the current live preview runs
    bool frozen = false;               // the current live preview is paused in the background
    int starts = 0;
    int stops = 0;
    int stoppedStillAlive = 0;
    double footprintMB = -1;
};

// "occlusionVisible=… active=… live=<id or none> frozen=… starts=… stops=… stoppedStillAlive=…
// footprint=<%.0f>MB". Pure.
std::string line(const Facts& facts);

// The facts now. Main thread only.
Facts gather();

}  // namespace DemoState

#pragma once
// The one list of displays of the suite: RandR's monitors of the X screen, the areas that Qt's
// xcb platform makes its screens of (one screen per monitor, named after it). Capture, the saver's
// frame keepers, the saver's views and the diagnostics all number displays by this list, so a
// display id means the same display in the app, the saver and the engine.
//
// Without RandR 1.5 (no monitors) each lit output is a display of its own, as Qt then makes a
// screen of each. Any thread; empty without an X display or without RandR 1.3.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ListedDisplay {
    std::uint32_t id = 0;  // the display id (DisplayIds), never 0
    std::string name;      // the monitor's name; the name of Qt's screen for it
    int x = 0, y = 0;      // the monitor's place in root-window pixels
    int pixelWidth = 0, pixelHeight = 0;
    std::vector<std::uint32_t> outputs;  // the RandR outputs it shows, first first; may be none
};

namespace DisplayList {

// In RandR's order (the primary display first), on the process's own X connection.
std::vector<ListedDisplay> current();

}  // namespace DisplayList

}  // namespace platform

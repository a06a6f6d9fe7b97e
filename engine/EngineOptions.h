#pragma once
// What one run of the engine does, as the command line asks for it.
#include "engine/PixelGeometry.h"

#include <optional>
#include <string>

namespace engine {

enum class EngineMode {
    FullScreen,  // a supervised run: a saver host process shows the saver until input ends the run
    Host,        // the saver host of a supervised run (hidden: started by the supervisor)
    Daemon,      // stays running and starts supervised runs on idle and on hot corners
    Preview,     // one window of a given size, the saver's preview flag set
    Configure,   // the saver's configure sheet
    Headless,    // a given number of frames per screen written to PNG files, then exit
};

struct EngineOptions {
    EngineMode mode = EngineMode::FullScreen;
    std::optional<std::string> saverPath;  // nothing: the saver chosen in the wallpaper store
    PixelSize previewSize;  // Preview
    int frames = 0;         // Headless
    std::string outputDir;  // Headless
    PixelSize frameSize;    // Headless with --size; empty: each screen's own size
    std::string pacingReportPath;  // empty: no report
    int hostSocket = -1;    // Host: the descriptor of the link to the supervisor
};

}  // namespace engine

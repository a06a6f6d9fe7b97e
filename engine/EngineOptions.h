#pragma once
// What one run of the engine does, as the command line asks for it.
#include <QSize>

#include <optional>
#include <string>

namespace engine {

enum class EngineMode {
    FullScreen,  // one full-screen host per screen until input ends the run
    Preview,     // one window of a given size, the saver's preview flag set
    Configure,   // the saver's configure sheet
    Headless,    // a given number of frames per screen written to PNG files, then exit
};

struct EngineOptions {
    EngineMode mode = EngineMode::FullScreen;
    std::optional<std::string> saverPath;  // nothing: the saver chosen in the wallpaper store
    QSize previewSize;      // Preview
    int frames = 0;         // Headless
    std::string outputDir;  // Headless
    QSize frameSize;        // Headless with --size; empty: each screen's own size
    std::string pacingReportPath;  // empty: no report
};

}  // namespace engine

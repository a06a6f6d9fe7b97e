#pragma once
// The running app's own bundle: the ".app" folder whose "Contents/MacOS" held the executable when
// the program started (ExecutableAtStart.h). The path is taken once and kept, so a copy put at that
// path later (a move into Applications, an update in place) is the app's own bundle from then on,
// even though the executable that runs lies in a folder that is gone. Tests point it elsewhere with
// the environment variable LUMORA_MAIN_BUNDLE (an absolute path) or with a ScopedOverride, which
// wins over the variable.
#include "platform/saver/Bundle.h"

#include <optional>
#include <string>

namespace platform::MainBundle {

// The bundle folder; nothing when the executable did not lie in "<name>.app/Contents/MacOS/" at
// start.
std::optional<std::string> path();

// The path of the running app as the platform reports it: its ".app" bundle folder (path()) when
// the executable lay in one at start, otherwise the folder that held the executable. Callers that
// act on the bundle folder check which of the two they got.
std::string mainBundlePath();

// The bundle with its Info.plist; nothing when there is no bundle folder or it has no readable
// Info.plist.
std::optional<Bundle> bundle();

// The bundle's "CFBundleIdentifier"; nothing when there is none.
std::optional<std::string> identifier();

// The ".app" folder that holds an executable at "<folder>/Contents/MacOS/<file>"; nothing otherwise.
std::optional<std::string> appFolderOfExecutable(const std::string& executablePath);

// Uses the folder as the main bundle for the life of the object (nothing: as if there were none).
class ScopedOverride {
public:
    explicit ScopedOverride(std::optional<std::string> bundlePath);
    ~ScopedOverride();
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    bool hadOverride_ = false;
    std::optional<std::string> previous_;
};

}  // namespace platform::MainBundle

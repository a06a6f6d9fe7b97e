#pragma once
// Tells the daemon when a file its settings are read from (StartSettings::files()) changes, through
// a folder watch (platform/core/FolderWatch.h) for a program with its own event loop, which
// watches descriptor(). It watches the folders that hold those files, and each folder on the way
// down to them from the home folder or the system root (whichever holds them nearer: the home
// folder and "Library" above "Library/Preferences") for the names of its entries alone, as any of
// them may be made, removed or replaced by a rename; one watch a folder, a missing one seen made
// through the nearest folder above it that exists. It reports only changes of those files and of
// the folders on the way to them: the other files beside them (every other program's preferences,
// the daemon's own log) and the other entries of the folders on the way (the home folder's) change
// without a word, and a write among the latter wakes no one.
#include "platform/core/FolderWatch.h"

#include <string>
#include <vector>

namespace engine {

class SettingsFilesWatch {
public:
    // -1 when nothing can be watched.
    int descriptor() const { return folders_.descriptor(); }
    // Watches the folders as they are now; again after a change, since a folder on the way may
    // have been made, have gone or have been replaced by another moved into its place.
    void watch();
    // Reads every pending change; true when one of them concerned a settings file.
    bool takeChanges();

private:
    bool concernsSettings(const std::string& path) const;

    platform::FolderWatch folders_;
    std::vector<std::string> files_;
};

}  // namespace engine

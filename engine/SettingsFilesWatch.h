#pragma once
// Tells the daemon when a file its settings are read from (StartSettings::files()) changes, through
// a folder watch (platform/core/FolderWatch.h) for a program with its own event loop, which
// watches descriptor(). It watches the folders that hold those files (a missing folder through the
// nearest folder above it that exists) and reports only changes of those files and of the folders
// on the way to them: the other files beside them (every other program's preferences, the
// daemon's own log) change without a word.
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

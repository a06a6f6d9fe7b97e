#include "engine/SettingsFilesWatch.h"

#include "engine/StartSettings.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <algorithm>

namespace engine {

void SettingsFilesWatch::watch() {
    files_ = StartSettings::files();
    std::vector<std::string> folders;
    for (const std::string& file : files_) {
        std::string folder = platform::Paths::parent(file);
        while (!folder.empty() && folder != "/" && !platform::Files::isFolder(folder))
            folder = platform::Paths::parent(folder);
        if (!folder.empty() && folder != "/" && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    folders_.setFolders(folders);
}

bool SettingsFilesWatch::takeChanges() {
    const std::vector<std::string> changed = folders_.takeChangedPaths();
    return std::any_of(changed.begin(), changed.end(), [this](const std::string& path) { return concernsSettings(path); });
}

// A settings file itself, or a folder on the way to one (made, removed or renamed, or a watched
// folder's own change).
bool SettingsFilesWatch::concernsSettings(const std::string& path) const {
    return std::any_of(files_.begin(), files_.end(), [&path](const std::string& file) {
        return file == path || (file.size() > path.size() && file.compare(0, path.size(), path) == 0 &&
                                file[path.size()] == '/');
    });
}

}  // namespace engine

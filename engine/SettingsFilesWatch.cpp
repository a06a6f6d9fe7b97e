#include "engine/SettingsFilesWatch.h"

#include "engine/StartSettings.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <algorithm>

namespace engine {

namespace {

// Whether `path` lies inside `folder`, at any depth.
bool isInside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// Where the way down to a settings file starts: the home folder or the system root, whichever holds
// the file nearer; the file's own folder when neither does.
std::string wayStart(const std::string& file) {
    std::string start;
    for (std::string root : {platform::Paths::home(), platform::Paths::systemRoot()}) {
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        if (isInside(file, root) && root.size() > start.size()) start = root;
    }
    return start.empty() ? platform::Paths::parent(file) : start;
}

void addOnce(std::vector<std::string>& folders, const std::string& folder) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
}

}  // namespace

void SettingsFilesWatch::watch() {
    files_ = StartSettings::files();
    std::vector<std::string> holding;   // every change of their entries
    std::vector<std::string> onTheWay;  // only their entries' names
    for (const std::string& file : files_) {
        const std::string start = wayStart(file);
        std::string folder = platform::Paths::parent(file);
        if (platform::Files::isFolder(folder)) addOnce(holding, folder);
        while (folder.size() > start.size()) {
            folder = platform::Paths::parent(folder);
            if (platform::Files::isFolder(folder)) addOnce(onTheWay, folder);
        }
        if (platform::Files::isFolder(start)) continue;
        // A missing start is seen made in the nearest folder above it that exists.
        while (folder != "/" && folder != "." && !platform::Files::isFolder(folder))
            folder = platform::Paths::parent(folder);
        if (folder != "/" && folder != ".") addOnce(onTheWay, folder);
    }
    folders_.setFolders(holding, onTheWay);
}

bool SettingsFilesWatch::takeChanges() {
    const std::vector<std::string> changed = folders_.takeChangedPaths();
    return std::any_of(changed.begin(), changed.end(), [this](const std::string& path) { return concernsSettings(path); });
}

// A settings file itself, or a folder on the way to one (made, removed or renamed, or a watched
// folder's own change).
bool SettingsFilesWatch::concernsSettings(const std::string& path) const {
    return std::any_of(files_.begin(), files_.end(),
                       [&path](const std::string& file) { return file == path || isInside(file, path); });
}

}  // namespace engine

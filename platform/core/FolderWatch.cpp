#include "platform/core/FolderWatch.h"

#include "platform/core/Paths.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

namespace {

constexpr std::uint32_t kNameChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr std::uint32_t kChanges = kNameChanges | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE;

}  // namespace

FolderWatch::FolderWatch() : descriptor_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {}

FolderWatch::~FolderWatch() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void FolderWatch::setFolders(const std::vector<std::string>& folders, const std::vector<std::string>& namesOnly) {
    if (descriptor_ < 0) return;
    // Adding a watch for a folder already watched gives back its watch, set to the changes asked for
    // now (the full watches come last, so that they win for a folder named by two paths); another
    // watch means the path names another folder now, the one watched having been moved away.
    std::map<std::string, int> watched;
    const auto add = [this, &watched](const std::string& folder, std::uint32_t changes) {
        const int watch = ::inotify_add_watch(descriptor_, folder.c_str(), changes);
        if (watch >= 0) watched[folder] = watch;
    };
    for (const std::string& folder : namesOnly)
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) add(folder, kNameChanges);
    for (const std::string& folder : folders) add(folder, kChanges);
    for (const auto& old : watched_) {
        const auto sameWatch = [&old](const auto& entry) { return entry.second == old.second; };
        if (std::none_of(watched.begin(), watched.end(), sameWatch)) ::inotify_rm_watch(descriptor_, old.second);
    }
    watched_ = std::move(watched);
}

std::vector<std::string> FolderWatch::folders() const {
    std::vector<std::string> result;
    for (const auto& [folder, watch] : watched_) result.push_back(folder);
    return result;
}

bool FolderWatch::takeChanges() { return !takeChangedPaths().empty(); }

std::vector<std::string> FolderWatch::takeChangedPaths() {
    std::vector<std::string> changed;
    if (descriptor_ < 0) return changed;
    alignas(inotify_event) char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(descriptor_, buffer, sizeof buffer)) > 0) {
        for (ssize_t offset = 0; offset < count;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                for (const auto& [folder, watch] : watched_) changed.push_back(folder);
                continue;
            }
            // A folder that went (the kernel dropped its watch) or was moved away is watched no
            // longer, so that setFolders() watches the folder then at its path.
            const bool gone = event->mask & (IN_IGNORED | IN_MOVE_SELF);
            bool found = false;
            for (auto it = watched_.begin(); it != watched_.end();) {
                if (it->second != event->wd) {
                    ++it;
                    continue;
                }
                found = true;
                changed.push_back(event->len > 0 ? Paths::join(it->first, event->name) : it->first);
                if (gone)
                    it = watched_.erase(it);
                else
                    ++it;
            }
            if (found && (event->mask & IN_MOVE_SELF)) ::inotify_rm_watch(descriptor_, event->wd);
        }
    }
    return changed;
}

}  // namespace platform

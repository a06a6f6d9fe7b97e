#include "platform/core/FolderWatch.h"

#include "platform/core/Paths.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

namespace {

constexpr std::uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB |
                                   IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

FolderWatch::FolderWatch() : descriptor_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {}

FolderWatch::~FolderWatch() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void FolderWatch::setFolders(const std::vector<std::string>& folders) {
    if (descriptor_ < 0) return;
    for (auto it = watched_.begin(); it != watched_.end();) {
        if (std::find(folders.begin(), folders.end(), it->first) != folders.end()) {
            ++it;
            continue;
        }
        ::inotify_rm_watch(descriptor_, it->second);
        it = watched_.erase(it);
    }
    for (const std::string& folder : folders) {
        if (watched_.count(folder)) continue;
        const int watch = ::inotify_add_watch(descriptor_, folder.c_str(), kChanges);
        if (watch >= 0) watched_[folder] = watch;
    }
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
            const auto folder = std::find_if(watched_.begin(), watched_.end(),
                                             [event](const auto& entry) { return entry.second == event->wd; });
            if (folder == watched_.end()) continue;
            changed.push_back(event->len > 0 ? Paths::join(folder->first, event->name) : folder->first);
            // The kernel dropped the watch (the folder went): forget it so it can be watched anew.
            if (event->mask & IN_IGNORED) watched_.erase(folder);
        }
    }
    return changed;
}

}  // namespace platform

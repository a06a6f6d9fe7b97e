#pragma once
// Tells when the entries of watched folders change (made, removed, renamed, written, their
// attributes), through inotify, for a program with its own event loop (EventLoop.h), which watches
// descriptor(). A watched folder that is removed is no longer watched: setFolders() with it again
// after it is made watches it anew.
#include <map>
#include <string>
#include <vector>

namespace platform {

class FolderWatch {
public:
    FolderWatch();
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // -1 when inotify cannot be used (nothing is then watched).
    int descriptor() const { return descriptor_; }
    // Watches exactly these folders (a missing one is left out).
    void setFolders(const std::vector<std::string>& folders);
    // The folders watched now.
    std::vector<std::string> folders() const;
    // Reads every pending event; true when one of them concerned a watched folder.
    bool takeChanges();
    // Reads every pending event; the paths they concern, in the order read: the entry of a watched
    // folder that changed (the folder joined with its name), or the watched folder itself when the
    // change was its own (it went, was renamed, its attributes changed). When the kernel dropped
    // events for want of room, every watched folder, as anything may have changed.
    std::vector<std::string> takeChangedPaths();

private:
    int descriptor_ = -1;
    std::map<std::string, int> watched_;  // folder -> inotify watch
};

}  // namespace platform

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

private:
    int descriptor_ = -1;
    std::map<std::string, int> watched_;  // folder -> inotify watch
};

}  // namespace platform

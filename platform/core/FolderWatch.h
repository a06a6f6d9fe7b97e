#pragma once
// Tells when the entries of watched folders change (made, removed, renamed, written, their
// attributes), through inotify, for a program with its own event loop (EventLoop.h), which watches
// descriptor(). A watched folder that is removed or moved away is no longer watched once that change
// is read (nothing done in it afterwards is reported): setFolders() with its path again watches the
// folder then at that path.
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
    // Watches exactly these folders, each as its path names it now (a missing one is left out): a
    // path whose folder was moved away, itself or a folder above it, and another put in its place,
    // watches the one now there, whether or not the move was reported. The folders of `namesOnly`
    // are watched for their entries' names alone (made, removed, renamed) and for their own removal
    // or move: a write or an attribute change there reports nothing and never makes descriptor()
    // readable. A folder in both lists is watched for everything.
    void setFolders(const std::vector<std::string>& folders, const std::vector<std::string>& namesOnly = {});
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

#pragma once
// An open folder, and file operations relative to it that never follow a symbolic link.
//
// A folder that other accounts can write in (the shared folder and everything under it) may have
// any entry swapped for a link at any moment. Every writer and remover there works through a
// FolderHandle: the folder is opened once, level by level, without following a link at the levels
// the caller owns, and each operation then names one entry of that open folder (openat, renameat,
// unlinkat). Whatever is later renamed or replaced along the path, the operations stay inside the
// folder that was opened and never reach a file elsewhere through a link.
//
// Every failure gives one plain sentence with the path and the reason (platform/core/Result.h).
// Entry names are single components: "", ".", ".." and names holding '/' are refused.
#include "platform/core/Result.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class FolderHandle {
public:
    enum class Missing {
        Fail,    // an absent folder is an error
        Create,  // absent folders are created (mode 0755 before the umask)
    };

    enum class Durability {
        Synced,    // the file's data reaches the disk before the call returns
        Unsynced,  // left to the system; for files that are replaced again within seconds
    };

    // Opens the folder at `path`. Its last `ownedLevels` components are the caller's: each is opened
    // relative to the one above it with O_NOFOLLOW|O_DIRECTORY, so a link at any of them is refused,
    // never followed. What lies above them belongs to the system and is opened as a path. For the
    // shared folder "<root>/Users/Shared/NorvaSavers" that is 1 level; for its "Snapshots" 2.
    // With Missing::Create, absent folders are made: above the owned levels as a path, and each
    // owned level with mkdirat relative to the level above.
    static Result<FolderHandle> open(const std::string& path, int ownedLevels, Missing missing);

    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle();

    // The path the folder was opened by; for messages, never for reaching the folder again.
    const std::string& path() const { return path_; }
    // The path of an entry of this folder, for messages.
    std::string pathOf(std::string_view name) const;

    // Writes `bytes` as `name`, whole and atomically: a fresh temporary ".<name>.tmp-<random>" made
    // with O_CREAT|O_EXCL|O_NOFOLLOW, set to `mode` whatever the umask, written, fsynced, renamed over
    // `name` and the folder fsynced. A reader sees the old or the new file, never a part; a link at
    // `name` is replaced itself. On failure `name` is unchanged and the temporary file is gone.
    Status writeAtomically(std::string_view name, std::string_view bytes, unsigned mode = 0644) const;

    // Creates `name` as a new file holding `bytes`, set to `mode` whatever the umask. Fails when
    // anything, a link included, is already at the name. A file left part-written is removed.
    Status createFile(std::string_view name, std::string_view bytes, unsigned mode, Durability durability) const;

    // Renames one entry of this folder over another (renameat); a link at either name is moved or
    // replaced itself.
    Status rename(std::string_view from, std::string_view to) const;

    // The same replace, for a file that replaces another every few seconds: exchanges the two
    // entries in one step, then removes `from`, which holds the old file by then. ext4 pushes a
    // file's data towards the disk when it is renamed over another and the caller waits for that;
    // an exchange does not. A plain rename where nothing is at `to` or the file system cannot
    // exchange; a folder at `to` is put back and the replace fails, as rename() fails.
    Status replaceByExchange(std::string_view from, std::string_view to) const;

    // Moves `name` to a free name beside it, "<name>.<label>-<UTC time>", then "...-2" and so on
    // while a name is taken (never replacing anything). The new name.
    Result<std::string> moveAside(std::string_view name, std::string_view label) const;

    // Removes the entry when it is a file or a link (the link itself). Done when nothing is left at
    // the name; a folder there is an error.
    Status remove(std::string_view name) const;

    // Removes the entry and, when it is a folder, everything in it, with openat and unlinkat at
    // every level. A link found anywhere, or swapped in for a folder while it is being emptied, is
    // removed itself and never followed. Read-only folders are made writable by their owner so
    // that they can be emptied. Done when nothing is left at the name.
    Status removeAll(std::string_view name) const;

private:
    FolderHandle(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

    int fd_ = -1;
    std::string path_;
};

// For tests: called by removeAll just before it opens a folder it found, with the descriptor of
// the folder that holds it and its name, so that a test can swap the entry in that gap. Empty
// (the default) in every other run.
void setFolderRemovalProbe(std::function<void(int folder, const std::string& name)> probe);

}  // namespace platform

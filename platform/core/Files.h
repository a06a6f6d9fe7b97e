#pragma once
// File helpers: whole-file atomic writes, bounded reads that never block or follow into devices,
// and byte-sorted folder listings.
#include "platform/core/Result.h"

#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::Files {

constexpr std::size_t kDefaultReadCap = 16u * 1024u * 1024u;

enum class ReadError { None, Missing, NotRegular, TooLarge, Unreadable };

// The whole content of a regular file of at most maxBytes. The file is opened non-blocking and
// checked after opening, so a FIFO or a device is refused without hanging. Nothing on any failure;
// `error` (optional) says which.
std::optional<std::string> readBounded(const std::string& path, std::size_t maxBytes = kDefaultReadCap,
                                       ReadError* error = nullptr);

enum class ChunkRead { Finished, Stopped, Failed };
// Reads an open file descriptor to its end a chunk at a time, handing each chunk to `consume` and
// retrying interrupted reads. Stopped as soon as `consume` returns false; Failed on a read error.
ChunkRead readChunks(int fd, const std::function<bool(std::string_view chunk)>& consume);

// Writes bytes to a temporary file in the same folder (mode `mode`), fsyncs it, renames it over
// `path` and fsyncs the folder, so readers see the old or the new file, never a part. On failure
// nothing is replaced and the temporary file is removed.
// The folder is opened as a path; a writer in a folder that others can write in opens it with
// FolderHandle (platform/core/FolderHandle.h) and writes through that.
Status writeAtomically(const std::string& path, std::string_view bytes, unsigned mode = 0644);

// Creates the folder and any missing parents. True when it exists as a folder afterwards.
bool createFolders(const std::string& path);

// Names in a folder (not "." or ".."), sorted by bytes; empty when it cannot be listed.
std::vector<std::string> listFolder(const std::string& path);

bool exists(const std::string& path);  // without following a final symlink
bool isRegularFile(const std::string& path);
bool isFolder(const std::string& path);
bool isReadable(const std::string& path);

// Renames a file; false on failure.
bool move(const std::string& from, const std::string& to);

// A free name beside `path` for keeping a file that cannot be read: "<path>.<label>-<UTC time>"
// ("settings.json.unreadable-20250102T030405Z"), then "...Z-2", "...Z-3" while the name is taken.
std::string asideName(const std::string& path, const std::string& label);
// The n-th of those names (n from 1) for the time `at`, whether taken or not.
std::string asideCandidate(const std::string& path, const std::string& label, std::time_t at, int n);

// Removes a file, or a folder with everything in it, never following a symlink: a link found at
// any level, or swapped in for a folder while it is being emptied, is removed itself (openat and
// unlinkat relative to each open folder, FolderHandle::removeAll). The folder holding `path` is
// opened as a path. True when nothing is left at the path.
bool removeAll(const std::string& path);

}  // namespace platform::Files

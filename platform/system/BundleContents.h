#pragma once
// Everything inside a bundle folder, listed without following any symlink.
#include <optional>
#include <string>
#include <vector>

namespace platform::BundleContents {

struct Entry {
    enum class Kind { File, Symlink, Special };  // Special: FIFO, socket, device
    std::string relativePath;                     // "Contents/Info.plist"
    Kind kind = Kind::File;
    std::string linkTarget;                       // symlinks: the link's text as stored
};

// Regular files, symlinks and special files under the folder (folders themselves are walked, not
// listed), sorted by relative path bytes. Nothing when a folder inside cannot be listed or a link
// cannot be read; `problem` (optional) then says where.
std::optional<std::vector<Entry>> list(const std::string& root, std::string* problem = nullptr);

// Whether the symlink at root + relativePath, followed through every link, ends at an existing
// file or folder inside root (which must be a resolved path).
bool resolvesInside(const std::string& root, const std::string& relativePath);

}  // namespace platform::BundleContents

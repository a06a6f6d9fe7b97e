#pragma once
// Where left-Shift snapshots go, and how each lands there as a new file that never replaces
// anything: the folder may be shared or hold planted links, so each name is created with
// O_CREAT|O_EXCL|O_NOFOLLOW and written through that handle, and a taken name (a file, a folder or
// a link, dangling or not) moves on to the next free one ("a.png", "a 2.png", "a 3.png", ...).
#include "platform/core/Result.h"

#include <QString>

#include <string>
#include <string_view>

namespace SaverSnapshot {

// $NORVA_SNAPSHOT_DIR as it is when set; else the user's desktop folder (XDG_DESKTOP_DIR of the
// user's folder settings), "$HOME/Desktop" when none is set. Not created here.
std::string outputDir();

// Names tried for one file before giving up.
inline constexpr int kMaxNameAttempts = 10000;

struct NewFile {
    std::string path;        // the file written; on failure the path that could not be written
    platform::Status status;
};

// Creates the folder with its parents, then the first free name of `name` in it holding `bytes`
// (mode 0644).
NewFile writeNewFile(const std::string& folder, const QString& name, std::string_view bytes);

}  // namespace SaverSnapshot

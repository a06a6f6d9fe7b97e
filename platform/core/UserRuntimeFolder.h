#pragma once
// The user's runtime folder: where the suite's programs keep what must be this user's alone and
// found again by this user's other programs (the single-instance socket, the daemon's lock). No
// other user can make a name in it first, so whatever is at a name in it was put there by this user.
// It is the first of these that can be had:
//   1. $XDG_RUNTIME_DIR, when it is an absolute path to a folder (the session's own, made for the
//      user by the system);
//   2. "<temporary folder>/norva-<uid>" ($TMPDIR when it is an absolute path, else "/tmp"), made with
//      mode 0700 when missing;
//   3. "<cache home>/norva-<uid>" ($XDG_CACHE_HOME when it is an absolute path, else "~/.cache"; made
//      when missing), made with mode 0700 when missing: for when the name in the temporary folder
//      was taken first by another user.
// A folder of 2 or 3 is used only when it is this user's own (PrivateFolder.h: a folder someone else
// made, a symbolic link or a folder open to others' writes is refused, never changed), and only when
// a socket named with kMaxSocketNameBytes in it still fits a socket address (108 bytes with its end).
#include "platform/core/Result.h"

#include <cstddef>
#include <optional>
#include <string>

namespace platform::UserRuntimeFolder {

// The longest name a caller puts a socket under in the folder.
inline constexpr std::size_t kMaxSocketNameBytes = 48;

// Where the folder is looked for.
struct Places {
    std::optional<std::string> runtimeDir;  // $XDG_RUNTIME_DIR as set; nothing when unset
    std::string temporaryFolder;            // the temporary folder
    std::string cacheHome;                  // the user's cache home
};

// This process's places, from its environment as above.
Places ofThisProcess();

// The folder for `places`, made ready as above. When none can be had, the failure is one sentence
// that says why for each ("no runtime folder of this user's own: $XDG_RUNTIME_DIR is not set; cannot
// use the folder /tmp/norva-1000: it belongs to user 65534; cannot use the folder ...").
Result<std::string> prepare(const Places& places);

// prepare(ofThisProcess()).
Result<std::string> prepare();

}  // namespace platform::UserRuntimeFolder

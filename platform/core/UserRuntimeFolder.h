#pragma once
// The user's runtime folder: where the suite's programs keep what must be this user's alone and
// found again by this user's other programs (the single-instance socket, the daemon's lock, the
// stand-ins' registry). No other user can make a name in it first, so whatever is at a name in it
// was put there by this user. It is the first of these that can be had:
//   1. $XDG_RUNTIME_DIR, when it is an absolute path (the session's folder, made for the user by
//      the system);
//   2. "<session folders>/<uid>" when it exists: the folder the system makes for the user's
//      sessions and names in their $XDG_RUNTIME_DIR ("/run/user", or $NORVA_USER_RUNTIME_ROOT when
//      that is an absolute path), so a program started without the variable (su, cron, ssh, a reset
//      environment) meets the programs of the user's desktop session there;
//   3. "<temporary folder>/norva-<uid>" ($TMPDIR when it is an absolute path, else "/tmp"), made with
//      mode 0700 when missing;
//   4. "<cache home>/norva-<uid>" ($XDG_CACHE_HOME when it is an absolute path, else "~/.cache"; made
//      when missing), made with mode 0700 when missing: for when the name in the temporary folder
//      was taken first by another user.
// Each is used only when it is this user's own (PrivateFolder.h: a folder someone else made, a
// symbolic link or a folder open to others' writes is refused, never changed), and only when a
// socket named with kMaxSocketNameBytes in it still fits a socket address (108 bytes with its end).
// A folder that 1 or 2 names and that is refused is logged in one line with the reason; the next
// place is tried.
#include "platform/core/Result.h"

#include <cstddef>
#include <optional>
#include <string>

namespace platform::UserRuntimeFolder {

// The longest name a caller puts a socket under in the folder.
inline constexpr std::size_t kMaxSocketNameBytes = 48;

// Names the folder that holds each user's session folder, in place of "/run/user".
inline constexpr const char* kSessionFoldersVariable = "NORVA_USER_RUNTIME_ROOT";

// Where the folder is looked for.
struct Places {
    std::optional<std::string> runtimeDir;  // $XDG_RUNTIME_DIR as set; nothing when unset
    std::string sessionFolders;             // holds "<uid>", the user's session folder
    std::string temporaryFolder;            // the temporary folder
    std::string cacheHome;                  // the user's cache home
};

// This process's places, from its environment as above.
Places ofThisProcess();

// The folder for `places`, made ready as above. When none can be had, the failure is one sentence
// that says why for each ("no runtime folder of this user's own: $XDG_RUNTIME_DIR is not set; there
// is no folder /run/user/1000; cannot use the folder /tmp/norva-1000: it belongs to user 65534;
// cannot use the folder ...").
Result<std::string> prepare(const Places& places);

// prepare(ofThisProcess()).
Result<std::string> prepare();

}  // namespace platform::UserRuntimeFolder

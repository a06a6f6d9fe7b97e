#pragma once
// A folder of this user's own inside a folder that others can write in (the temporary folder): a
// real folder, not a symbolic link, that belongs to this user and that nobody else can write in,
// so whatever is in it was put there by this user and no other user can take a name in it.
#include "platform/core/Result.h"

#include <string>

namespace platform::PrivateFolder {

// Done when `folder` is such a folder; otherwise the failure names the folder and why it is not
// ("cannot use the folder /tmp/x: it is a symbolic link", "... it belongs to user 65534", "... other
// users can write in it").
Status check(const std::string& folder);

// Creates `folder` with mode 0700 when nothing is at its path (its parent must exist), then checks
// it as above: a folder someone else made first, or a link put there, is refused, never changed.
Status make(const std::string& folder);

}  // namespace platform::PrivateFolder

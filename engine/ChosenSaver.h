#pragma once
// The saver the system has chosen: what the first screen-saver ("Idle") slot of the user's
// wallpaper store names, as Lumora's selection (or System Settings) writes it. The engine runs it
// when its command line names no saver bundle.
#include "platform/core/Result.h"

#include <optional>
#include <string>

namespace engine {

struct SaverChoice {
    // The chosen saver bundle's path; nothing when the slot holds the system's default choice
    // (platform::WallpaperStore::isDefaultChoice), which runs the system's default saver.
    std::optional<std::string> bundlePath;
};

// The choice, read from the store under the home folder at each call. Fails with a one-line
// reason, naming the store's path and the cause, when the store is missing or unreadable (not a
// regular file, a symlink loop, too large, not a property list, not a dictionary, ...), holds no
// screen-saver slot, its first slot's choice is not the default and names no saver bundle by a
// file URL, or nothing exists at the named path.
platform::Result<SaverChoice> chosenSaver();

}  // namespace engine

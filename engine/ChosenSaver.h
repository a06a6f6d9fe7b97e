#pragma once
// The saver the system has chosen: the bundle that the first screen-saver ("Idle") slot of the
// user's wallpaper store names, as Lumora's selection (or System Settings) writes it. The engine
// runs it when its command line names no saver bundle.
#include "platform/core/Result.h"

#include <string>

namespace engine {

// The chosen bundle's path, read from the store under the home folder at each call. Fails with a
// one-line reason, naming the store's path and the cause, when the store is missing or unreadable
// (not a regular file, a symlink loop, too large, not a property list, not a dictionary, ...),
// holds no screen-saver slot, its first slot's choice names no saver bundle by a file URL (the
// system's default choice names none), or nothing exists at the named path.
platform::Result<std::string> chosenSaver();

}  // namespace engine

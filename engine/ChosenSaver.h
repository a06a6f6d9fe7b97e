#pragma once
// The saver the system has chosen: the bundle that the first screen-saver ("Idle") slot of the
// user's wallpaper store names, as Lumora's selection (or System Settings) writes it. The engine
// runs it when its command line names no saver bundle.
#include "engine/SaverLoader.h"

#include <string>
#include <variant>

namespace engine {

// The chosen bundle's path, read from the store under the home folder at each call. A one-line
// reason instead, naming the store's path and the cause, when the store is missing or unreadable
// (not a regular file, a symlink loop, too large, not a property list, not a dictionary, ...),
// holds no screen-saver slot, its first slot's choice names no saver bundle by a file URL (the
// system's default choice names none), or nothing exists at the named path.
std::variant<std::string, SaverLoadError> chosenSaver();

}  // namespace engine

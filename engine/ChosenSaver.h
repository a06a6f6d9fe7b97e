#pragma once
// The saver the system has chosen: what the first screen-saver ("Idle") slot of the user's
// wallpaper store names, as Lumora's selection (or System Settings) writes it. The engine runs it
// when its command line names no saver bundle. Like the system's engine, it runs the system's
// default saver in place of a chosen saver that is gone (an uninstall keeps the store's choice)
// or cannot be loaded, so that the display is still blanked.
#include "engine/SaverLoader.h"
#include "platform/core/Result.h"

#include <optional>
#include <string>

namespace engine {

struct SaverChoice {
    // The chosen saver bundle's path, which may name nothing by now; nothing when the slot holds
    // the system's default choice (platform::WallpaperStore::isDefaultChoice), which runs the
    // system's default saver.
    std::optional<std::string> bundlePath;
};

// The choice, read from the store under the home folder at each call. Fails with a one-line
// reason, naming the store's path and the cause, when the store is missing or unreadable (not a
// regular file, a symlink loop, too large, not a property list, not a dictionary, ...), holds no
// screen-saver slot, or its first slot's choice is not the default and names no saver bundle by a
// file URL. Whether a bundle is at the named path is for loading it to find out.
platform::Result<SaverChoice> chosenSaver();

// The class of the chosen saver, to run: the system's default saver (DefaultSaver.h) for the
// default choice, else the chosen bundle's principal class. A chosen bundle that is missing or
// cannot be loaded (loadSaverClass) gives the system's default saver too, with one error line in
// the engine's log naming the bundle and the reason. Fails as chosenSaver() does when the store
// cannot be used. Each outcome is logged.
platform::Result<SaverClass> chosenSaverClass();

}  // namespace engine

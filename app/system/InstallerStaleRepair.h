#pragma once
// Start-up's repair of a stale screen-saver choice in the wallpaper store.
namespace Installer {

// The program entry's step after launchCheck(): when setup is done and the store's choice is stale
// (this product under an old name or path, or a saver that is gone), starts selectLumora(false) on
// a background thread of the global pool and returns at once; nothing waits for it and its result
// is not used. No other choice is touched. True when a selection was started.
bool repairStaleSelection();

}  // namespace Installer

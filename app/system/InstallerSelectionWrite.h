#pragma once
// One rewrite of the wallpaper store that names Lumora.saver in its screen-saver slots; the step
// that Installer::selectLumora repeats.
namespace Installer {

// Rewrites every slot whose choice is the system default, stale or (with replacingOther) another
// saver; slots already ours, and other savers without replacingOther, are left alone. Everything
// else in the store is kept. True when the store was written, or, with nothing to rewrite, when it
// already reads ours.
bool writeSelection(bool replacingOther);

}  // namespace Installer

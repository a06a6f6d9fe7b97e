#pragma once
// One choice of a wallpaper-store slot: what it names, as an Installer::Selection, and the
// screen-saver choice that names a saver bundle.
#include "app/system/InstallerSelection.h"
#include "platform/core/Plist.h"
#include "platform/wallpaper/WallpaperStore.h"

#include <optional>
#include <string>

namespace WallpaperStoreChoice {

// What the choice names, against the saver installed at installedPath:
//  - no choice, no "Provider" text, or the "default" provider: appleDefault;
//  - a "Configuration" naming a saver ({"module": {"relative": <URL text>}}): ours when it is the
//    installed path and that exists; stale when its name starts with this product's current or
//    older name (any case, spaces ignored) or nothing exists at its path; other by name otherwise;
//  - no usable configuration: other, named after the provider's last dot-separated piece.
Installer::Selection describe(const platform::PlistDict* choice, const std::string& installedPath);

// The binary configuration that names the saver bundle at the path; nothing when it cannot be
// serialised.
std::optional<std::string> screenSaverConfiguration(const std::string& saverPath);

// The screen-saver choice holding that configuration, with no files.
platform::PlistNode screenSaverChoice(std::string configuration);

}  // namespace WallpaperStoreChoice

#pragma once
// Where Lumora.app keeps Lumora.saver and its data on this machine: the bundle's names and the
// locations, computed at every call. In test mode (InstallerTestMode.h) the test home stands in
// for the home folder.
//
// Locations are plain absolute paths, also in the members whose names end in "URL"; absolute system
// locations go through platform::Paths::system.
#include "app/foundation/SaverBundleNames.h"

#include <optional>
#include <string>
#include <string_view>

namespace Installer {

// The installed saver bundle's file name.
inline constexpr std::string_view saverName = SaverBundleNames::current;
// The file name an older release installed its saver under; removed on install and uninstall.
inline constexpr std::string_view oldSaverName = SaverBundleNames::older;

// The test home in test mode, else the user's home folder.
std::string home();
// home + "Library/Screen Savers"
std::string saversDir();
// saversDir + saverName
std::string installedURL();
// The app's own "Contents/Resources/Lumora.saver"; nothing when the app carries no saver.
std::optional<std::string> bundledURL();
// home + "Library/Application Support/com.apple.wallpaper/Store/Index.plist"
std::string wallpaperStore();
// Test mode: home + "Shared/NorvaSavers"; else the shared folder "/Users/Shared/NorvaSavers".
std::string sharedData();

}  // namespace Installer

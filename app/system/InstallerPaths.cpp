#include "app/system/InstallerPaths.h"

#include "app/system/InstallerTestMode.h"
#include "platform/core/Paths.h"
#include "platform/system/MainBundle.h"
#include "platform/wallpaper/WallpaperStore.h"
#include "shared/SharedFolder.h"

namespace Installer {

std::string home() {
    if (auto folder = testHome()) return *folder;
    return platform::Paths::home();
}

std::string saversDir() { return platform::Paths::join(home(), "Library/Screen Savers"); }

std::string installedURL() { return platform::Paths::join(saversDir(), saverName); }

std::optional<std::string> bundledURL() {
    auto app = platform::MainBundle::bundle();
    return app ? app->resource("Lumora", "saver") : std::nullopt;
}

std::string wallpaperStore() {
    return platform::Paths::join(home(), platform::WallpaperStore::kLocationInHome);
}

std::string sharedData() {
    if (auto folder = testHome()) return platform::Paths::join(*folder, "Shared/NorvaSavers");
    return SharedFolder::path();
}

}  // namespace Installer

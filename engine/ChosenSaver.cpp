#include "engine/ChosenSaver.h"

#include "engine/DefaultSaver.h"
#include "engine/EngineLog.h"
#include "platform/core/Paths.h"
#include "platform/system/FileURL.h"
#include "platform/wallpaper/WallpaperStore.h"

namespace engine {

platform::Result<SaverChoice> chosenSaver() {
    const std::string store = platform::Paths::join(platform::Paths::home(), platform::WallpaperStore::kLocationInHome);
    platform::WallpaperStore::ReadFailure failure;
    const auto tree = platform::WallpaperStore::readStore(store, &failure);
    if (!tree && failure.kind == platform::WallpaperStore::ReadFailure::Kind::Missing)
        return platform::Failure{"no saver bundle given and no wallpaper store at " + store + " to choose one"};
    if (!tree) return platform::Failure{"the wallpaper store " + store + " is unreadable: " + failure.reason};
    const auto idleSlots = platform::WallpaperStore::idlePaths(*tree);
    if (idleSlots.empty()) return platform::Failure{"the wallpaper store " + store + " has no screen-saver slot"};

    const platform::PlistNode* firstSlot = platform::WallpaperStore::value(*tree, idleSlots.front());
    const platform::PlistDict* choice = platform::WallpaperStore::choice(firstSlot);
    if (platform::WallpaperStore::isDefaultChoice(choice)) return SaverChoice{};
    const auto location = platform::WallpaperStore::configuredLocation(*choice);
    const auto bundle = location ? platform::FileURL::toPath(*location) : std::nullopt;
    if (!bundle)
        return platform::Failure{"the first screen-saver slot of the wallpaper store " + store + " names no saver bundle"};
    return SaverChoice{*bundle};
}

platform::Result<SaverClass> chosenSaverClass() {
    const auto chosen = chosenSaver();
    if (!chosen) return platform::Failure{chosen.error()};
    if (!chosen->bundlePath) {
        engineLog().write("running the system's default saver, as the wallpaper store chooses");
        return defaultSaverClass();
    }
    auto loaded = loadSaverClass(*chosen->bundlePath);
    if (!loaded) {
        engineLog().error("running the system's default saver, as the saver chosen in the wallpaper store cannot "
                          "run: %{public}s",
                          loaded.error());
        return defaultSaverClass();
    }
    engineLog().write("running the saver chosen in the wallpaper store: " + *chosen->bundlePath);
    return loaded;
}

}  // namespace engine

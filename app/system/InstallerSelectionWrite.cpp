#include "app/system/InstallerSelectionWrite.h"

#include "app/foundation/HelperLog.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSelection.h"
#include "app/system/WallpaperStoreChoice.h"
#include "platform/core/Files.h"
#include "platform/wallpaper/WallpaperStore.h"

#include <chrono>

namespace Installer {

using platform::PlistArray;
using platform::PlistDate;
using platform::PlistDict;
using platform::PlistNode;

namespace {

// 2001-01-01 00:00:00 UTC in seconds since 1970.
constexpr double kReferenceDateOffset = 978307200.0;

PlistDate now() {
    using namespace std::chrono;
    const double unixSeconds = duration<double>(system_clock::now().time_since_epoch()).count();
    return PlistDate{unixSeconds - kReferenceDateOffset};
}

bool shouldRewrite(const Selection& current, bool replacingOther) {
    if (current.is(Selection::Case::ours)) return false;
    if (current.is(Selection::Case::other)) return replacingOther;
    return true;
}

// The slot with its choice replaced by the screen-saver choice; nothing when the slot or its
// Content is not a dictionary, or its choice is to stay.
std::optional<PlistNode> rewrittenSlot(const PlistNode* slot, const std::string& configuration,
                                       const std::string& installedPath, bool replacingOther) {
    if (!slot || !slot->dict()) return std::nullopt;
    const PlistNode* content = slot->dict()->find("Content");
    if (!content || !content->dict()) return std::nullopt;
    if (!shouldRewrite(WallpaperStoreChoice::describe(platform::WallpaperStore::choice(slot), installedPath), replacingOther))
        return std::nullopt;
    PlistNode newContent = *content;
    newContent.dict()->set("Choices", PlistNode(PlistArray{WallpaperStoreChoice::screenSaverChoice(configuration)}));
    PlistNode newSlot = *slot;
    newSlot.dict()->set("Content", std::move(newContent));
    const PlistDate when = now();
    newSlot.dict()->set("LastSet", PlistNode(when));
    newSlot.dict()->set("LastUse", PlistNode(when));
    return newSlot;
}

bool writeStore(const std::string& path, const PlistNode& store) {
    const auto bytes = platform::Plist::write(store, platform::Plist::Format::Binary);
    const platform::Status written = bytes ? platform::Files::writeAtomically(path, *bytes, 0644)
                                           : platform::Failure{"the wallpaper store could not be serialised"};
    if (written) return true;
    helperLog().error("installer select: write failed: %{public}s", written.error());
    return false;
}

}  // namespace

bool writeSelection(bool replacingOther) {
    const std::string storePath = wallpaperStore();
    auto store = platform::WallpaperStore::readStore(storePath);
    if (!store) {
        helperLog().error("installer select: wallpaper store unreadable");
        return false;
    }
    const std::string installedPath = installedURL();
    const auto configuration = WallpaperStoreChoice::screenSaverConfiguration(installedPath);
    if (!configuration) return false;
    const auto idleSlots = platform::WallpaperStore::idlePaths(*store);
    if (idleSlots.empty()) {
        helperLog().error("installer select: no screen saver slot in the wallpaper store");
        return false;
    }
    bool changed = false;
    for (const auto& path : idleSlots) {
        auto slot =
            rewrittenSlot(platform::WallpaperStore::value(*store, path), *configuration, installedPath, replacingOther);
        if (!slot) continue;
        store = platform::WallpaperStore::setting(std::move(*store), path, std::move(*slot));
        changed = true;
    }
    if (!changed) return currentSelection().is(Selection::Case::ours);
    return writeStore(storePath, *store);
}

}  // namespace Installer

#include "app/system/InstallerSelection.h"

#include "app/foundation/HelperLog.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSelectionRuntime.h"
#include "app/system/InstallerSelectionWrite.h"
#include "app/system/InstallerTestMode.h"
#include "app/system/WallpaperStoreChoice.h"
#include "platform/wallpaper/WallpaperStore.h"

#include <mutex>

namespace Installer {

namespace {

constexpr int kAttempts = 3;
// How long the restarted wallpaper agent gets before the store is read again, and how long a
// choice that reads ours must keep reading ours.
constexpr double kAgentSettle = 2.5;
constexpr double kHoldCheck = 2.0;

// Start-up repair, the setup window, the launch prompt and the choice models may all select at
// once; their rewrites and agent restarts must not interleave.
std::mutex& selectionMutex() {
    static std::mutex mutex;
    return mutex;
}

bool readsOurs() { return currentSelection().is(Selection::Case::ours); }

bool attemptSelections(bool replacingOther) {
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (attempt > 1 && readsOurs()) break;
        if (!writeSelection(replacingOther)) return false;
        if (testing()) break;
        SelectionRuntime::restartWallpaperAgent();
        SelectionRuntime::wait(kAgentSettle);
        const Selection read = currentSelection();
        helperLog().log("installer select attempt %{public}ld (replacingOther=%{bool,public}d): %{public}s",
                        static_cast<std::int64_t>(attempt), replacingOther, read.text());
        if (read.is(Selection::Case::ours)) {
            SelectionRuntime::wait(kHoldCheck);
            if (readsOurs()) return true;
        } else if (read.is(Selection::Case::other) && !replacingOther) {
            return false;
        }
    }
    return readsOurs();
}

}  // namespace

std::string_view caseName(Selection::Case kind) {
    switch (kind) {
    case Selection::Case::other: return "other";
    case Selection::Case::ours: return "ours";
    case Selection::Case::appleDefault: return "appleDefault";
    case Selection::Case::stale: return "stale";
    case Selection::Case::unknown: return "unknown";
    }
    return "unknown";
}

std::string Selection::text() const {
    std::string result(caseName(kind_));
    if (kind_ == Case::other) result += "(\"" + name_ + "\")";
    return result;
}

Selection currentSelection() {
    const auto store = platform::WallpaperStore::readStore(wallpaperStore());
    if (!store) return Selection::unknown();
    const auto idleSlots = platform::WallpaperStore::idlePaths(*store);
    if (idleSlots.empty()) return Selection::unknown();
    const std::string installedPath = installedURL();
    bool allOurs = true;
    bool anyStale = false;
    for (const auto& path : idleSlots) {
        const platform::PlistNode* slotNode = platform::WallpaperStore::value(*store, path);
        Selection slot = WallpaperStoreChoice::describe(platform::WallpaperStore::choice(slotNode), installedPath);
        if (slot.is(Selection::Case::other)) return slot;
        allOurs = allOurs && slot.is(Selection::Case::ours);
        anyStale = anyStale || slot.is(Selection::Case::stale);
    }
    if (allOurs) return Selection::ours();
    return anyStale ? Selection::stale() : Selection::appleDefault();
}

bool selectLumora(bool replacingOther) {
    std::lock_guard lock(selectionMutex());
    const bool wasOpen = SelectionRuntime::quitSystemSettings();
    const bool selected = attemptSelections(replacingOther);
    if (wasOpen) SelectionRuntime::reopenSystemSettings();
    return selected;
}

}  // namespace Installer

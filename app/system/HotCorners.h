#pragma once
// The Dock's hot corners in the preference domain "com.apple.dock" (current user, any host): reads
// each corner's action, writes new actions, remembers what each corner held before its first
// change (in the app's standard defaults, under "hotCornerOriginals"), puts that back on request
// and restarts the Dock so that it reads the change.
//
// Every write hands one line to helperLogGlobal. apply, restoreOriginals and restartDock block
// while the Dock is restarted: call them off the main thread.
#include "app/system/HotCorner.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace HotCorners {

inline const std::string domain = "com.apple.dock";
inline const std::string originalsKey = "hotCornerOriginals";
inline constexpr std::int64_t none = 1;
inline constexpr std::int64_t startSaver = 5;
inline constexpr std::int64_t disableSaver = 6;

// Corner id -> {"corner": action, "modifier": modifier}, each entry present only when the Dock
// held a number for it.
using Originals = std::map<std::string, std::map<std::string, std::int64_t>>;
using Changes = std::map<HotCorner, std::int64_t>;

struct RestorableCorner {
    HotCorner corner;
    std::int64_t action;
    bool operator==(const RestorableCorner&) const = default;
};

// "No action", "Mission Control", ..., or "Another action (<number>)".
std::string actionName(std::int64_t number);

// The action in force for the corner; 1 for none, 0 or a value that is not a number.
std::int64_t current(HotCorner corner);
// Whether an administrator forces the corner's action.
bool isManaged(HotCorner corner);

// The remembered originals; empty when none are stored or any part is not of that shape.
Originals originals();
// The corners with a remembered original, in the order tl, tr, bl, br, each with the action it
// gets back (1 for none or 0).
std::vector<RestorableCorner> restorable();

// Writes each changed, unforced corner's action with modifier 0, remembering the corner's original
// first when none is remembered. True exactly when a corner was written and the Dock restarted.
bool apply(const Changes& changes, bool restartDock = true);

// Writes the remembered originals back (a missing entry removes its key), then forgets them once
// every write succeeded; a failed write keeps them for another try. Restarts the Dock when asked
// and a corner differed. True when a corner differed.
bool restoreOriginals(bool restartDock = true);

// Restarts the registered "Dock" stand-in; logs "killall Dock exit=0" when it was signalled,
// "killall Dock exit=1" when none is registered.
void restartDock();

}  // namespace HotCorners

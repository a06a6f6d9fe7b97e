#pragma once
// The system's wallpaper store as a property-list tree: where it lies, reading it, finding its
// screen-saver ("Idle") slots at any depth, reading and replacing values along key paths, and what
// a slot's choice names. Everything the store holds besides what is replaced stays as it was read.
// Both the app (which selects a saver) and the engine (which runs the selected one) read it here.
#include "platform/core/Plist.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::WallpaperStore {

// The store's location under a home folder.
inline constexpr std::string_view kLocationInHome = "Library/Application Support/com.apple.wallpaper/Store/Index.plist";

// Provider of a screen-saver choice.
inline constexpr std::string_view kScreenSaverProvider = "com.apple.wallpaper.choice.screen-saver";
// Provider of the system's default choice.
inline constexpr std::string_view kDefaultProvider = "default";

// Dictionary keys from the top level to a value; a slot's path always ends with "Idle".
using KeyPath = std::vector<std::string>;

// Why the store could not be read.
struct ReadFailure {
    enum class Kind { Missing, NotRegular, SymlinkLoop, TooLarge, Unreadable, NotPropertyList, NotDictionary };
    Kind kind = Kind::Missing;
    // The cause as a clause that completes "the store <path> is unreadable: ", such as
    // "it is a FIFO, not a regular file" or "its top level is an array, not a dictionary".
    std::string reason;
};

// The store at the path when it is a regular file of at most 16 MiB (symlinks followed) holding a
// property list (XML or binary) whose top level is a dictionary; nothing otherwise, with `failure`
// (optional) saying why.
std::optional<PlistNode> readStore(const std::string& path, ReadFailure* failure = nullptr);

// The key paths of every Idle slot under the node, found depth first: the node's own "Idle" first
// (a dictionary holding a dictionary under "Content"), then every other key in order. Nothing
// under a "Desktop" or an "Idle" key is searched.
std::vector<KeyPath> idlePaths(const PlistNode& node, const KeyPath& path = {});

// The value at the key path; null when a step is not a dictionary holding the key.
const PlistNode* value(const PlistNode& root, const KeyPath& path);

// The root with the value stored at the key path; missing dictionaries on the way are created.
// An empty path, or a root that is not a dictionary, gives the value itself.
PlistNode setting(PlistNode root, const KeyPath& path, PlistNode value);

// The slot's current choice: the first element of its Content's "Choices" when that is a
// non-empty array of dictionaries; null otherwise.
const PlistDict* choice(const PlistNode* slot);

// Whether the choice is the system's own default: there is none, it has no "Provider" text, or
// its provider is kDefaultProvider.
bool isDefaultChoice(const PlistDict* choice);

// The location text a choice's "Configuration" names: the "relative" string of the property list
// {"module": {"relative": <text>}} held as data; nothing when any of it is missing or of another type.
std::optional<std::string> configuredLocation(const PlistDict& choice);

}  // namespace platform::WallpaperStore

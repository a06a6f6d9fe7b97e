#pragma once
// The walk over the effect folders that the saver host and the app both make: every ".effect"
// entry directly inside each folder, the first entry with a given identifier kept, the kept items
// sorted by name. How an entry is opened and what item it becomes are the caller's: `open` and
// `make` below.
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace EffectBundleWalk {

// An entry whose name ends in ".effect", directly inside an effect folder.
struct Entry {
    std::string path;  // the folder joined with the entry's name
    std::string stem;  // the entry's name without ".effect"
};

// The user's own effect folder, "$HOME/Library/Application Support/NorvaSavers/Effects"; the last
// folder both the saver host and the app search.
std::string userEffectsFolder();

// Calls `visit` for every entry of the folders whose name is longer than ".effect" and ends in
// exactly ".effect": the folders in the order given, each folder's entries in byte order of their
// names. A missing or unreadable folder has no entries.
void forEachEntry(const std::vector<std::string>& folders, const std::function<void(const Entry&)>& visit);

// The effects in the folders, in that order of precedence:
//  - `open(entry)` gives an optional value with a string member `id` (the bundle identifier);
//    nothing skips the entry;
//  - `make(opened)` is called once per identifier, for the first entry that opened with it, and
//    gives the item, which has a string member `name`. A later entry with a taken identifier is
//    opened but never made.
// The items come sorted by name in code-point order (UTF-8 byte order, case-sensitive); equal
// names keep the order their entries were found in.
template <class Open, class Make>
auto collect(const std::vector<std::string>& folders, Open open, Make make) {
    using Opened = typename std::invoke_result_t<Open&, const Entry&>::value_type;
    using Item = std::invoke_result_t<Make&, Opened&&>;
    std::set<std::string, std::less<>> taken;
    std::vector<Item> items;
    forEachEntry(folders, [&](const Entry& entry) {
        std::optional<Opened> opened = open(entry);
        if (!opened || !taken.insert(opened->id).second) return;
        items.push_back(make(std::move(*opened)));
    });
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
    return items;
}

}  // namespace EffectBundleWalk

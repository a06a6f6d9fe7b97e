#pragma once
// A realistic wallpaper store for the benchmarks that read it (twelve displays and twelve spaces,
// a Desktop and an Idle slot at every level, every Idle slot naming the same saver), and the bare
// libplist reading that they are compared with: read the file, plist_from_bin, find every Idle
// slot and plist_from_bin its choice's nested "Configuration" to its "module"/"relative" text.
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSelection.h"
#include "app/system/InstallerTestMode.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Plist.h"
#include "platform/system/FileURL.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/WallpaperStoreFixture.h"

#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace benchsupport {

using platform::PlistArray;
using platform::PlistData;
using platform::PlistDate;
using platform::PlistDict;
using platform::PlistNode;
using testsupport::plist::dict;

inline constexpr int kDisplays = 12;
inline constexpr int kSpaces = 12;
inline constexpr int kDisplaysPerSpace = 3;

inline std::string uuid(char kind, int index) {
    char text[40];
    std::snprintf(text, sizeof text, "%c%07X-4A2B-4C3D-9E8F-%012X", kind, index * 7919, index * 104729 + 17);
    return text;
}

inline PlistNode choice(const std::string& provider, const std::string& location) {
    return dict({{"Configuration", PlistData{testsupport::saverConfiguration(location)}},
                 {"Files", PlistArray{dict({{"relative", location}})}},
                 {"Provider", provider}});
}

inline PlistNode slot(const PlistNode& current, int seed) {
    return dict({{"Content", dict({{"Choices", PlistArray{current}},
                                   {"EncodedOptionValues", PlistData{std::to_string(seed) + std::string(320, 'a' + seed % 26)}},
                                   {"Shuffle", "$null"}})},
                 {"LastSet", PlistDate{720000000.0 + seed}},
                 {"LastUse", PlistDate{720000100.0 + seed}}});
}

// Desktop and Idle slots for the top level, every display, every space and every display of a space.
inline PlistNode realisticStore(const std::string& saverURL) {
    const PlistNode idle = choice("com.apple.wallpaper.choice.screen-saver", saverURL);
    const PlistNode desktop =
        choice("com.apple.wallpaper.choice.image", "file:///System/Library/Desktop%20Pictures/Sky.heic");
    int seed = 0;
    const auto pair = [&](const char* type) {
        ++seed;
        return dict({{"Desktop", slot(desktop, seed)}, {"Idle", slot(idle, seed)}, {"Type", type}});
    };
    PlistDict displays;
    for (int d = 0; d < kDisplays; ++d) displays.set(uuid('D', d), pair("individual"));
    PlistDict spaces;
    for (int s = 0; s < kSpaces; ++s) {
        PlistDict spaceDisplays;
        for (int d = 0; d < kDisplaysPerSpace; ++d)
            spaceDisplays.set(uuid('D', (s + d) % kDisplays), pair("individual"));
        spaces.set(uuid('S', s),
                   dict({{"Default", pair("individual")}, {"Displays", PlistNode(std::move(spaceDisplays))}}));
    }
    return dict({{"AllSpacesAndDisplays", pair("idle")},
                 {"Displays", PlistNode(std::move(displays))},
                 {"Spaces", PlistNode(std::move(spaces))},
                 {"SystemDefault", pair("idle")}});
}

// The "relative" text of the slot's first choice's nested configuration, through libplist alone.
inline std::string bareConfiguredLocation(plist_t slot) {
    plist_t data = plist_access_path(slot, 4, "Content", "Choices", 0u, "Configuration");
    if (!data || plist_get_node_type(data) != PLIST_DATA) return {};
    std::uint64_t length = 0;
    const char* bytes = plist_get_data_ptr(data, &length);
    plist_t configuration = nullptr;
    plist_from_bin(bytes, static_cast<uint32_t>(length), &configuration);
    std::string location;
    if (plist_t relative = configuration ? plist_access_path(configuration, 2, "module", "relative") : nullptr) {
        std::uint64_t textLength = 0;
        const char* text = plist_get_string_ptr(relative, &textLength);
        if (text) location.assign(text, textLength);
    }
    if (configuration) plist_free(configuration);
    return location;
}

// Every Idle slot under the node, depth first, nothing under "Idle" or "Desktop" searched.
inline void bareIdleLocations(plist_t node, std::vector<std::string>& found) {
    if (plist_get_node_type(node) != PLIST_DICT) return;
    if (plist_t idle = plist_dict_get_item(node, "Idle")) found.push_back(bareConfiguredLocation(idle));
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    while (true) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iterator, &key, &value);
        if (!value) {
            std::free(key);
            break;
        }
        const std::string_view name(key);
        if (name != "Idle" && name != "Desktop") bareIdleLocations(value, found);
        std::free(key);
    }
    std::free(iterator);
}

// The bare reading of the store file: the locations of every Idle slot's choice.
inline std::vector<std::string> bareReadStore(const std::string& path) {
    std::vector<std::string> locations;
    const auto file = platform::Files::readBounded(path);
    if (!file) return locations;
    plist_t root = nullptr;
    plist_from_bin(file->data(), static_cast<uint32_t>(file->size()), &root);
    if (!root) return locations;
    bareIdleLocations(root, locations);
    plist_free(root);
    return locations;
}

// A scratch test home (LUMORA_TEST_HOME) where Lumora.saver is installed and the wallpaper store is
// the realistic store naming it in every Idle slot, so the choice reads ours.
class RealisticStoreHome {
public:
    RealisticStoreHome() {
        Installer::rereadTestHome();
        platform::Files::createFolders(Installer::installedURL());
        store_ = Installer::wallpaperStore();
        platform::Files::createFolders(store_.substr(0, store_.rfind('/')));
        bytes_ = testsupport::plist::binary(realisticStore(platform::FileURL::fromPath(Installer::installedURL())));
        ready_ = platform::Files::writeAtomically(store_, bytes_).ok() &&
                 Installer::currentSelection().is(Installer::Selection::Case::ours);
    }
    ~RealisticStoreHome() {
        testHome_.reset();
        Installer::rereadTestHome();
    }
    RealisticStoreHome(const RealisticStoreHome&) = delete;
    RealisticStoreHome& operator=(const RealisticStoreHome&) = delete;

    // The store was written and reads ours.
    bool ready() const { return ready_; }
    const std::string& store() const { return store_; }
    std::size_t storeBytes() const { return bytes_.size(); }

private:
    testsupport::ScratchEnvironment env_;
    std::optional<platform::Env::ScopedOverride> testHome_{std::in_place, "LUMORA_TEST_HOME", env_.root() + "/testhome"};
    std::string store_;
    std::string bytes_;
    bool ready_ = false;
};

}  // namespace benchsupport

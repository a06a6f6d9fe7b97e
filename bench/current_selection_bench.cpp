// The cost of Installer::currentSelection() (read the wallpaper store, parse it, find every
// screen-saver slot, decode and classify each slot's choice) on a realistic store of twelve
// displays and twelve spaces, against a bare libplist reading of the same file that does the same
// decoding (read it, plist_from_bin, find every Idle slot and plist_from_bin its choice's nested
// "Configuration" to its "module"/"relative" text), and against the platform's parse of it
// (platform::Plist::readFile).
//
// Every slot names the installed saver, so every one of them is classified (the slowest case: a
// slot naming another saver ends the reading early). The three are interleaved in one loop and
// compared by their medians; the end prints "ratio currentSelection/libplist parse and decode = Xx" and
// "ratio currentSelection/platform parse = Yx".
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSelection.h"
#include "app/system/InstallerTestMode.h"

#include "bench/support/BenchSupport.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Plist.h"
#include "platform/system/FileURL.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/WallpaperStoreFixture.h"

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using benchsupport::microseconds;
using benchsupport::printRatio;
using benchsupport::reportMedian;

using platform::PlistArray;
using platform::PlistData;
using platform::PlistDate;
using platform::PlistDict;
using platform::PlistNode;
using testsupport::plist::binary;
using testsupport::plist::dict;

constexpr int kDisplays = 12;
constexpr int kSpaces = 12;
constexpr int kDisplaysPerSpace = 3;

std::string uuid(char kind, int index) {
    char text[40];
    std::snprintf(text, sizeof text, "%c%07X-4A2B-4C3D-9E8F-%012X", kind, index * 7919, index * 104729 + 17);
    return text;
}

PlistNode choice(const std::string& provider, const std::string& location) {
    return dict({{"Configuration", PlistData{testsupport::saverConfiguration(location)}},
                 {"Files", PlistArray{dict({{"relative", location}})}},
                 {"Provider", provider}});
}

PlistNode slot(const PlistNode& current, int seed) {
    return dict({{"Content", dict({{"Choices", PlistArray{current}},
                                   {"EncodedOptionValues", PlistData{std::to_string(seed) + std::string(320, 'a' + seed % 26)}},
                                   {"Shuffle", "$null"}})},
                 {"LastSet", PlistDate{720000000.0 + seed}},
                 {"LastUse", PlistDate{720000100.0 + seed}}});
}

// Desktop and Idle slots for the top level, every display, every space and every display of a space.
PlistNode realisticStore(const std::string& saverURL) {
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
std::string bareConfiguredLocation(plist_t slot) {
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
void bareIdleLocations(plist_t node, std::vector<std::string>& found) {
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

void BM_CurrentSelectionVersusParse(benchmark::State& state) {
    testsupport::ScratchEnvironment env;
    platform::Env::ScopedOverride testHome("LUMORA_TEST_HOME", env.root() + "/testhome");
    Installer::rereadTestHome();
    platform::Files::createFolders(Installer::installedURL());
    const std::string store = Installer::wallpaperStore();
    platform::Files::createFolders(store.substr(0, store.rfind('/')));
    const std::string bytes = binary(realisticStore(platform::FileURL::fromPath(Installer::installedURL())));
    if (!platform::Files::writeAtomically(store, bytes)) state.SkipWithError("cannot write the store");
    if (!Installer::currentSelection().is(Installer::Selection::Case::ours)) state.SkipWithError("not ours");

    std::vector<double> selection, bare, platformParse;
    for (auto _ : state) {
        selection.push_back(microseconds([&] { benchmark::DoNotOptimize(Installer::currentSelection()); }));
        bare.push_back(microseconds([&] {
            const auto file = platform::Files::readBounded(store);
            plist_t root = nullptr;
            plist_from_bin(file->data(), static_cast<uint32_t>(file->size()), &root);
            std::vector<std::string> locations;
            bareIdleLocations(root, locations);
            benchmark::DoNotOptimize(locations);
            plist_free(root);
        }));
        platformParse.push_back(microseconds([&] { benchmark::DoNotOptimize(platform::Plist::readFile(store)); }));
    }
    const double selectionMedian = reportMedian(state, "currentSelection_us", selection);
    const double bareMedian = reportMedian(state, "libplistDecode_us", bare);
    const double parseMedian = reportMedian(state, "platformParse_us", platformParse);
    state.counters["storeBytes"] = static_cast<double>(bytes.size());
    printRatio("ratio currentSelection/libplist parse and decode", selectionMedian, bareMedian);
    printRatio("ratio currentSelection/platform parse", selectionMedian, parseMedian);
    Installer::rereadTestHome();
}
BENCHMARK(BM_CurrentSelectionVersusParse)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

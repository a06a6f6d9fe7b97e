// The cost of Installer::currentSelection() (read the wallpaper store, parse it, find every
// screen-saver slot, decode and classify each slot's choice) on a realistic store of twelve
// displays and twelve spaces, against a bare libplist parse of the same file (read it, then
// plist_from_bin), and against the platform's parse of it (platform::Plist::readFile).
//
// Every slot names the installed saver, so every one of them is classified (the slowest case: a
// slot naming another saver ends the reading early). The three are interleaved in one loop and
// compared by their medians; the end prints "ratio currentSelection/libplist parse = X" and
// "ratio currentSelection/platform parse = Y".
#include "app/system/Installer.h"
#include "app/system/InstallerSelection.h"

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
#include <string>
#include <vector>

namespace {

using benchsupport::median;
using benchsupport::microseconds;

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
                                   {"EncodedOptionValues", PlistData{std::string(320, 'a' + seed % 26)}},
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
            benchmark::DoNotOptimize(root);
            plist_free(root);
        }));
        platformParse.push_back(microseconds([&] { benchmark::DoNotOptimize(platform::Plist::readFile(store)); }));
    }
    const double selectionMedian = median(selection), bareMedian = median(bare), parseMedian = median(platformParse);
    state.counters["storeBytes"] = static_cast<double>(bytes.size());
    state.counters["currentSelection_us"] = selectionMedian;
    state.counters["libplist_us"] = bareMedian;
    state.counters["platformParse_us"] = parseMedian;
    std::printf("ratio currentSelection/libplist parse = %.2f\n", selectionMedian / bareMedian);
    std::printf("ratio currentSelection/platform parse = %.2f\n", selectionMedian / parseMedian);
    Installer::rereadTestHome();
}
BENCHMARK(BM_CurrentSelectionVersusParse)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

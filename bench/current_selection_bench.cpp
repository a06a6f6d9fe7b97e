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
#include "app/system/InstallerSelection.h"

#include "bench/support/BenchSupport.h"
#include "bench/support/RealisticWallpaperStore.h"
#include "platform/core/Plist.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using benchsupport::microseconds;
using benchsupport::printRatio;
using benchsupport::reportMedian;

void BM_CurrentSelectionVersusParse(benchmark::State& state) {
    benchsupport::RealisticStoreHome home;
    if (!home.ready()) state.SkipWithError("cannot write a store that reads ours");
    const std::string& store = home.store();

    std::vector<double> selection, bare, platformParse;
    for (auto _ : state) {
        selection.push_back(microseconds([&] { benchmark::DoNotOptimize(Installer::currentSelection()); }));
        bare.push_back(microseconds([&] { benchmark::DoNotOptimize(benchsupport::bareReadStore(store)); }));
        platformParse.push_back(microseconds([&] { benchmark::DoNotOptimize(platform::Plist::readFile(store)); }));
    }
    const double selectionMedian = reportMedian(state, "currentSelection_us", selection);
    const double bareMedian = reportMedian(state, "libplistDecode_us", bare);
    const double parseMedian = reportMedian(state, "platformParse_us", platformParse);
    state.counters["storeBytes"] = static_cast<double>(home.storeBytes());
    printRatio("ratio currentSelection/libplist parse and decode", selectionMedian, bareMedian);
    printRatio("ratio currentSelection/platform parse", selectionMedian, parseMedian);
}
BENCHMARK(BM_CurrentSelectionVersusParse)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

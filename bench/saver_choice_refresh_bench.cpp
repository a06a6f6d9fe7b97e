// The cost of one SaverChoiceModel::refresh() (read the wallpaper store, parse it, classify every
// screen-saver slot, check that the installed saver exists), which every started model runs on the
// main thread every 1.5 s, on the realistic store of RealisticWallpaperStore.h whose every slot
// names the installed saver (the slowest case), against the bare libplist reading of the same file
// and against reading its bytes alone.
//
// The three are interleaved in one loop and compared by their medians; the end prints
// "ratio SaverChoiceModel.refresh/libplist parse and decode = Xx" and the share of the main thread
// that one started model takes ("main thread per 1.5 s = Y%").
#include "app/system/SaverChoiceModel.h"

#include "bench/support/BenchSupport.h"
#include "bench/support/RealisticWallpaperStore.h"
#include "platform/core/Files.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

using benchsupport::microseconds;
using benchsupport::printRatio;
using benchsupport::reportMedian;

void BM_SaverChoiceRefreshVersusBareRead(benchmark::State& state) {
    benchsupport::RealisticStoreHome home;
    if (!home.ready()) state.SkipWithError("cannot write a store that reads ours");
    const auto model = SaverChoiceModel::create();

    std::vector<double> refresh, bare, bytesOnly;
    for (auto _ : state) {
        refresh.push_back(microseconds([&] { model->refresh(); }));
        bare.push_back(microseconds([&] { benchmark::DoNotOptimize(benchsupport::bareReadStore(home.store())); }));
        bytesOnly.push_back(microseconds([&] { benchmark::DoNotOptimize(platform::Files::readBounded(home.store())); }));
    }
    const double refreshMedian = reportMedian(state, "refresh_us", refresh);
    const double bareMedian = reportMedian(state, "libplistDecode_us", bare);
    reportMedian(state, "readBytes_us", bytesOnly);
    state.counters["storeBytes"] = static_cast<double>(home.storeBytes());
    printRatio("ratio SaverChoiceModel.refresh/libplist parse and decode", refreshMedian, bareMedian);
    std::printf("main thread per %.1f s = %.3f%% (%.0f us per refresh)\n", SaverChoiceModel::refreshInterval,
                100.0 * refreshMedian / (SaverChoiceModel::refreshInterval * 1e6), refreshMedian);
}
BENCHMARK(BM_SaverChoiceRefreshVersusBareRead)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The cost of one SetupModel::refresh() (screen-recording preflight, the wallpaper store read and
// classified by Installer::currentSelection(), one stat of the installed saver, and the change
// notices) on the realistic store of twelve displays and twelve spaces, against a bare libplist
// reading of the same file. The refresh runs on the main thread every 2.0 s while the setup window
// shows, so its whole time is main-thread time. The preflight is also timed alone: with a display
// it is one X round trip (a 1x1 grab of the root window), without one it answers at once; and so is
// the store's classification (Installer::currentSelection()) alone.
//
// Interleaved in one loop and compared by their medians; the end prints
// "ratio SetupModel refresh/libplist parse and decode = Xx".
#include "app/system/SetupModel.h"

#include "bench/support/BenchSupport.h"
#include "bench/support/RealisticWallpaperStore.h"
#include "platform/gui/CaptureAccess.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

using benchsupport::microseconds;
using benchsupport::printRatio;
using benchsupport::reportMedian;

void BM_SetupModelRefreshVersusBareRead(benchmark::State& state) {
    benchsupport::RealisticStoreHome home;
    if (!home.ready()) state.SkipWithError("cannot write a store that reads ours");
    auto model = SetupModel::create();
    int notices = 0;
    QObject::connect(model.get(), &SetupModel::objectWillChange, [&] { ++notices; });

    std::vector<double> refresh, bare, preflight, selection;
    for (auto _ : state) {
        refresh.push_back(microseconds([&] { model->refresh(); }));
        bare.push_back(microseconds([&] { benchmark::DoNotOptimize(benchsupport::bareReadStore(home.store())); }));
        preflight.push_back(microseconds([&] { benchmark::DoNotOptimize(platform::CaptureAccess::preflight()); }));
        selection.push_back(microseconds([&] { benchmark::DoNotOptimize(Installer::currentSelection()); }));
    }
    if (!model->selection().is(Installer::Selection::Case::ours)) state.SkipWithError("the refresh did not read ours");
    const double refreshMedian = reportMedian(state, "refresh_main_thread_us", refresh);
    const double bareMedian = reportMedian(state, "libplistDecode_us", bare);
    reportMedian(state, "preflight_us", preflight);
    reportMedian(state, "currentSelection_us", selection);
    state.counters["screenRecording"] = model->screenRecording() ? 1 : 0;
    state.counters["noticesPerRefresh"] = static_cast<double>(notices) / static_cast<double>(refresh.size());
    printRatio("ratio SetupModel refresh/libplist parse and decode", refreshMedian, bareMedian);
}
BENCHMARK(BM_SetupModelRefreshVersusBareRead)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

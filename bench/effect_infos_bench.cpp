// The cost of installedEffectInfos() with 13 and with 100 effect bundles, against a bare loop that
// lists the same two folders and parses the same Info.plists (readdir, read, Plist::parse) and
// nothing else. The settings window rescans on every show, so this is the app's most repeated scan.
//
// The two are interleaved in one loop so that they see the same disk cache, and compared by their
// medians. Each run prints "ratio discovery/bare = X" and the cost per bundle; the last run prints
// how the per-bundle cost at 100 compares with 13 (1.0 is linear). A run with a preview picture in
// every bundle shows what checking the pictures' headers adds (pictures are decoded on first use,
// not by discovery; the bare loop reads none).
#include "bench/support/BenchEnvironment.h"
#include "app/foundation/EffectDiscovery.h"

#include "bench/support/BenchSupport.h"
#include "bench/support/EffectBundles.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Plist.h"
#include "tests/support/ScratchEnvironment.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using benchsupport::microseconds;
using benchsupport::makeBundles;
using benchsupport::reportMedian;
using benchsupport::saverEffects;
using benchsupport::userEffects;

// The least a scan must do: list both folders and parse every Info.plist.
std::size_t bareScan() {
    std::size_t parsed = 0;
    for (const std::string& folder : {saverEffects(), userEffects()}) {
        DIR* directory = ::opendir(folder.c_str());
        if (!directory) continue;
        while (dirent* entry = ::readdir(directory)) {
            const std::string name = entry->d_name;
            if (name.size() <= 7 || name.compare(name.size() - 7, 7, ".effect") != 0) continue;
            auto bytes = platform::Files::readBounded(folder + "/" + name + "/Contents/Info.plist");
            if (bytes && platform::Plist::parse(*bytes)) ++parsed;
        }
        ::closedir(directory);
    }
    return parsed;
}

std::map<int, double> perBundleDiscovery;  // bundle count -> microseconds per bundle, without previews

void BM_DiscoveryVersusBareScan(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool withPreviews = state.range(1) != 0;
    testsupport::ScratchEnvironment env;
    makeBundles(count, withPreviews);

    std::vector<double> discovery, bare;
    for (auto _ : state) {
        discovery.push_back(microseconds([&] {
            if (installedEffectInfos().size() != static_cast<std::size_t>(count)) state.SkipWithError("missing effects");
        }));
        bare.push_back(microseconds([&] {
            if (bareScan() != static_cast<std::size_t>(count)) state.SkipWithError("missing plists");
        }));
    }
    const double discoveryMedian = reportMedian(state, "discovery_us", discovery);
    const double bareMedian = reportMedian(state, "bare_us", bare);
    state.counters["perBundle_us"] = discoveryMedian / count;
    std::printf("%d bundles%s: ratio discovery/bare = %.2f, per bundle %.1f us (bare %.1f us)\n", count,
                withPreviews ? " with previews" : "", discoveryMedian / bareMedian, discoveryMedian / count,
                bareMedian / count);
    if (withPreviews) return;
    perBundleDiscovery[count] = discoveryMedian / count;
    if (perBundleDiscovery.count(13) && perBundleDiscovery.count(100))
        std::printf("per-bundle cost 100 vs 13 = %.2f (1.0 is linear)\n", perBundleDiscovery[100] / perBundleDiscovery[13]);
}
BENCHMARK(BM_DiscoveryVersusBareScan)->Args({13, 0})->Args({100, 0})->Args({13, 1})->Args({100, 1})
    ->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        benchsupport::setEnvironment("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

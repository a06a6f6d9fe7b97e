// Building, showing and painting an effect page whose settings hold a 1 MB text in a one-line and a
// growing text option and a 1 MB font family in a font option (whose sample reads the same text):
// what a paste or an outside writer can leave in the file. Timed from the page's construction until
// it has been laid out, shown, handled its events and painted, as main-thread CPU time (the target:
// under 100 ms) and as wall-clock time (which also holds the page's preference writes and the
// machine's load). The same page with short texts runs alongside for comparison; the end prints the
// medians of both and whether the 1 MB page met the target.
#include "app/foundation/NorvaSettingsFile.h"
#include "app/foundation/SettingsModel.h"
#include "app/settings/views/EffectPage.h"
#include "bench/support/BenchSupport.h"
#include "tests/support/ScratchEnvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <time.h>

#include <cstdio>
#include <vector>

namespace {

using benchsupport::median;
using benchsupport::microseconds;

constexpr double kTargetMilliseconds = 100;

double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

EffectInfo signEffect() {
    const auto option = [](std::string key, EffectOption::Kind kind) {
        Catalog::OptionMeta meta;
        meta.title = key;
        meta.group = "Text";
        return EffectOption{std::move(key), std::move(kind), std::move(meta)};
    };
    EffectInfo effect;
    effect.id = "com.norvaworks.savers.effect.bench-sign";
    effect.name = "Sign";
    effect.icon = "fish";
    effect.options = {option("signMessage", EffectOption::Kind::text("Hello", 1)),
                      option("signNotes", EffectOption::Kind::text("", 4)),
                      option("signFont", EffectOption::Kind::font("Sans", "signMessage"))};
    return effect;
}

// Argument 1: every text option and the font family hold 1 MB; 0: short texts.
void BM_EffectPageWithStoredTexts(benchmark::State& state) {
    const bool long_ = state.range(0) == 1;
    const std::string text = long_ ? std::string(1 << 20, 'w') : std::string("Back soon");
    const std::string family = long_ ? text : std::string("Sans");
    if (!NorvaSettingsFile::write(
            {{"signMessage", text}, {"signNotes", text}, {"signFont", family}, {"mercuryMergeV3", true}}))
        state.SkipWithError("cannot write the settings file");
    SettingsModel model;
    const EffectInfo effect = signEffect();
    model.setEffects({effect});

    std::vector<double> cpu, wall;
    for (auto _ : state) {
        const double cpuStart = threadCpuMilliseconds();
        wall.push_back(microseconds([&] {
                           EffectPage page(model, effect, [] {}, [] {});
                           page.resize(760, 900);
                           page.show();
                           QCoreApplication::processEvents();
                           page.grab();
                       }) /
                       1000);
        cpu.push_back(threadCpuMilliseconds() - cpuStart);
        state.PauseTiming();
        QCoreApplication::processEvents();  // deferred deletions, untimed
        state.ResumeTiming();
    }
    const double cpuMedian = median(cpu);
    state.counters["cpu_ms"] = cpuMedian;
    state.counters["wall_ms"] = median(wall);
    std::printf("effect page, %s: %.1f ms main-thread CPU, %.1f ms wall to build, show and paint", 
                long_ ? "1 MB texts and a 1 MB font family" : "short texts", cpuMedian, median(wall));
    if (long_) std::printf(" (target under %.0f ms: %s)", kTargetMilliseconds, cpuMedian < kTargetMilliseconds ? "met" : "missed");
    std::printf("\n");
}
BENCHMARK(BM_EffectPageWithStoredTexts)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::defaultToOffscreen();
    QApplication app(argc, argv);
    testsupport::ScratchEnvironment scratch;  // the settings file under a scratch root
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

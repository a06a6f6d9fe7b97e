// NorvaSaverView::installedEffects() with 13 and with 100 effect bundles in the user's effects
// folder: the time per bundle should stay flat. The bundles are copies of the sample Pulse effect,
// each with its own identifier (discovery opens every Info.plist and never loads code, so each copy's
// executable is a link to the original). Prints the per-bundle times and their ratio. On a busy
// machine run it as
//   installed_effects_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
#include "saver/host/NorvaSaverView.h"

#include "bench/support/BenchSupport.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/support/ScratchEnvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

const std::string kIdentifier = "com.norvaworks.savers.effect.pulse";

std::string sampleBundle() { return testsupport::buildDir() + "/effects/Pulse.effect"; }

std::string userEffectsFolder() { return platform::Paths::inHome("Library/Application Support/NorvaSavers/Effects"); }

// Fills the user's effects folder with `count` copies of the sample bundle.
bool installCopies(int count) {
    const std::string folder = userEffectsFolder();
    platform::Files::removeAll(folder);
    const auto info = platform::Files::readBounded(sampleBundle() + "/Contents/Info.plist");
    if (!info || info->find(kIdentifier) == std::string::npos) return false;
    for (int i = 0; i < count; ++i) {
        const std::string copy = folder + "/Pulse" + std::to_string(i) + ".effect";
        std::string text = *info;
        text.replace(text.find(kIdentifier), kIdentifier.size(), kIdentifier + std::to_string(i));
        std::error_code error;
        fs::create_directories(copy + "/Contents/MacOS", error);
        fs::copy(sampleBundle() + "/Contents/Resources", copy + "/Contents/Resources", fs::copy_options::recursive, error);
        fs::create_symlink(sampleBundle() + "/Contents/MacOS/Pulse", copy + "/Contents/MacOS/Pulse", error);
        if (!platform::Files::writeAtomically(copy + "/Contents/Info.plist", text)) return false;
    }
    return true;
}

// Each run counts under its bundle count, with its time per bundle; failed runs do not count.
std::optional<benchsupport::MedianReporter::Sample> perBundleTime(const benchmark::BenchmarkReporter::Run& run) {
    const auto found = run.counters.find("per_bundle");
    if (found == run.counters.end() || run.error_occurred) return std::nullopt;
    return benchsupport::MedianReporter::Sample{run.run_name.args, found->second.value};
}

void BM_InstalledEffects(benchmark::State& state) {
    const int bundles = static_cast<int>(state.range(0));
    if (!installCopies(bundles) || NorvaSaverView::installedEffects().size() != std::size_t(bundles)) {
        state.SkipWithError("cannot lay out the effect bundles (build the sample effects first)");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(NorvaSaverView::installedEffects());
    state.counters["per_bundle"] =
        benchmark::Counter(bundles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_InstalledEffects)->Arg(13)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::defaultToOffscreen();
    testsupport::ScratchEnvironment scratch;
    QApplication application(argc, argv);
    if (!platform::Files::isFolder(sampleBundle())) {
        std::fprintf(stderr, "build the sample effects first (%s)\n", sampleBundle().c_str());
        return 1;
    }

    benchsupport::MedianReporter reporter(perBundleTime);
    benchsupport::runBenchmarks(argc, argv, reporter);

    const double few = reporter.median("13"), many = reporter.median("100");
    if (few > 0 && many > 0)
        std::printf("per bundle: %.1f us with 13, %.1f us with 100 (ratio %.2f)\n", few * 1e6, many * 1e6, many / few);
    return 0;
}

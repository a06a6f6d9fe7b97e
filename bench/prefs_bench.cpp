// Reading the settings file through NorvaPrefs::fileValues() against the floor: reading the same
// file whole and parsing it with nlohmann-json, nothing else. Prints the ratio of the two medians.
// On a busy machine run it as
//   prefs_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
#include "shared/NorvaPrefs.h"

#include "bench/support/BenchSupport.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/support/ScratchEnvironment.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// About 4 KB: the look, the logo, the snapshot switches and a dozen effects' options.
platform::Dictionary realisticSettings() {
    platform::Dictionary values{
        {"effect", "com.norvaworks.savers.effect.quicksilver"},
        {"genericDesktop", false},
        {"dim", 12.5},
        {"tintEnabled", true},
        {"tintStrength", 30},
        {"tintColor", "#3A7BFF"},
        {"logoMode", "custom"},
        {"logoCorner", "br"},
        {"logoSize", 5},
        {"logoOpacity", 60},
        {"snapshotOnLeftShift", true},
        {"snapshotPotterySTL", false},
        {"mercuryEnv", "camera"},
        {"mercuryCamRetake", 15},
        {"mercuryMerge", 0.4},
        {"mercuryMergeV3", true},
    };
    const char* effects[] = {"laser", "pottery", "marbles", "aurora", "ember", "tide",
                             "prism", "drift", "bloom", "lattice", "comet", "quartz"};
    for (const char* effect : effects) {
        const std::string word(effect);
        values.emplace(word + "Speed", 1.25);
        values.emplace(word + "Density", 48);
        values.emplace(word + "Glow", true);
        values.emplace(word + "Palette", "sunset");
        values.emplace(word + "Message", "Back in five minutes");
        values.emplace(word + "Font", "Helvetica Neue");
        values.emplace(word + "Mode", "classic");
        values.emplace(word + "Count", 120);
        values.emplace(word + "Mirror", false);
        values.emplace(word + "Scale", 0.85);
    }
    return values;
}

std::string bareRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_FileValues(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(NorvaPrefs::fileValues());
}

void BM_BareReadAndParse(benchmark::State& state) {
    const std::string path = NorvaPrefs::file();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(bareRead(path)));
}

BENCHMARK(BM_FileValues);
BENCHMARK(BM_BareReadAndParse);

}  // namespace

int main(int argc, char** argv) {
    testsupport::ScratchEnvironment env;
    platform::Files::createFolders(env.sharedFolder());
    const auto text = platform::Json::writeObject(realisticSettings());
    if (!text || !platform::Files::writeAtomically(NorvaPrefs::file(), *text)) {
        std::fprintf(stderr, "cannot write %s\n", NorvaPrefs::file().c_str());
        return 1;
    }
    if (NorvaPrefs::fileValues().size() != realisticSettings().size()) {
        std::fprintf(stderr, "fileValues() did not read the whole file\n");
        return 1;
    }
    std::printf("settings file: %zu bytes, %zu keys\n", text->size(), realisticSettings().size());

    benchsupport::MedianReporter reporter;
    benchsupport::runBenchmarks(argc, argv, reporter);

    benchsupport::printRatio("fileValues / bare read+parse", reporter.median("BM_FileValues"),
                             reporter.median("BM_BareReadAndParse"));
    return 0;
}

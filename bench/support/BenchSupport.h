#pragma once
// What the comparison benchmarks share: timing one piece of work, the median of samples (also shown
// as a counter of the benchmark's row), a console reporter that keeps each benchmark's samples for a
// median after the run, and printing a ratio.
#include "bench/support/BenchEnvironment.h"
#include "platform/core/Env.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace benchsupport {

// Wall-clock microseconds that `work` takes.
template <class Work>
double microseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// The middle sample (the upper one of an even count); 0 for none.
inline double median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// The median of `samples`, also shown in the benchmark's row as the counter `counter`.
inline double reportMedian(benchmark::State& state, const std::string& counter, const std::vector<double>& samples) {
    const double middle = median(samples);
    state.counters[counter] = middle;
    return middle;
}

// Prints the usual table and keeps, per name, the value of every run and the median aggregate where
// repetitions made one; median(name) is that aggregate, else the median of the runs, else 0.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    struct Sample {
        std::string name;
        double value;
    };
    // The name and value a run counts under, or none for a run that does not count.
    using Sampler = std::function<std::optional<Sample>(const Run&)>;

    // By default every run counts under its benchmark's function name, with its time per iteration.
    static std::optional<Sample> timePerIteration(const Run& run) {
        return Sample{run.run_name.function_name, run.GetAdjustedRealTime()};
    }
    // Every run that measured something counts under its benchmark's function name, with its real
    // seconds per iteration whatever the unit of the table.
    static std::optional<Sample> secondsPerIteration(const Run& run) {
        if (run.error_occurred || run.iterations <= 0) return std::nullopt;
        return Sample{run.run_name.function_name, run.real_accumulated_time / static_cast<double>(run.iterations)};
    }

    explicit MedianReporter(Sampler sampler = timePerIteration) : sampler_(std::move(sampler)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const auto sample = sampler_(run);
            if (!sample) continue;
            if (run.run_type == Run::RT_Iteration) samples_[sample->name].push_back(sample->value);
            else if (run.aggregate_name == "median") medians_[sample->name] = sample->value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double median(const std::string& name) const {
        if (auto found = medians_.find(name); found != medians_.end()) return found->second;
        const auto samples = samples_.find(name);
        return samples == samples_.end() ? 0 : benchsupport::median(samples->second);
    }

private:
    Sampler sampler_;
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> medians_;
};

// Runs the benchmarks the command line selects, reporting to `reporter`.
inline void runBenchmarks(int& argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

// "<label> = <ours / floor>x", when both were measured.
inline void printRatio(const std::string& label, double ours, double floor) {
    if (ours > 0 && floor > 0) std::printf("%s = %.2fx\n", label.c_str(), ours / floor);
}

// Widgets draw off screen unless the caller chose a platform.
inline void defaultToOffscreen() {
    if (!platform::Env::isSet("QT_QPA_PLATFORM")) benchsupport::setEnvironment("QT_QPA_PLATFORM", "offscreen");
}

// Unless the caller chose a platform: widgets draw off screen on one screen of `width` x `height`
// at 96 dpi, described by a file written into `folder`.
inline void defaultToOneOffscreenScreen(const std::string& folder, int width, int height) {
    if (platform::Env::isSet("QT_QPA_PLATFORM")) return;
    const std::string screens = folder + "/screens.json";
    if (std::FILE* file = std::fopen(screens.c_str(), "w")) {
        std::fprintf(file,
                     R"({"screens": [{"name": "one", "x": 0, "y": 0, "width": %d, "height": %d, )"
                     R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})",
                     width, height);
        std::fclose(file);
    }
    benchsupport::setEnvironment("QT_QPA_PLATFORM", "offscreen:configfile=" + screens);
}

}  // namespace benchsupport

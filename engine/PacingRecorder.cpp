#include "engine/PacingRecorder.h"

#include "platform/core/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace engine {

namespace {

double nearestRank(const std::vector<double>& sorted, double percent) {
    const auto rank = static_cast<std::size_t>(std::ceil(percent / 100.0 * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::string milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds * 1000.0);
    return text;
}

}  // namespace

void PacingRecorder::record(double intervalSeconds) { intervals_.push_back(intervalSeconds); }

PacingSummary PacingRecorder::summary() const {
    PacingSummary summary;
    if (intervals_.empty()) return summary;
    std::vector<double> sorted = intervals_;
    std::sort(sorted.begin(), sorted.end());
    summary.count = sorted.size();
    summary.mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / double(sorted.size());
    summary.p50 = nearestRank(sorted, 50);
    summary.p99 = nearestRank(sorted, 99);
    summary.max = sorted.back();
    return summary;
}

platform::Status PacingRecorder::writeReport(const std::string& path, double targetIntervalSeconds) const {
    const PacingSummary s = summary();
    std::string text;
    text += "target_ms " + milliseconds(targetIntervalSeconds) + "\n";
    text += "intervals " + std::to_string(s.count) + "\n";
    text += "mean_ms " + milliseconds(s.mean) + "\n";
    text += "p50_ms " + milliseconds(s.p50) + "\n";
    text += "p99_ms " + milliseconds(s.p99) + "\n";
    text += "max_ms " + milliseconds(s.max) + "\n";
    text += "intervals_ms";
    for (double interval : intervals_) text += " " + milliseconds(interval);
    text += "\n";
    return platform::Files::writeAtomically(path, text, 0644);
}

}  // namespace engine

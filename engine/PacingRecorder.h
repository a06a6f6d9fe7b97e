#pragma once
// The intervals between animation ticks, and the report written from them at the end of a run.
#include "platform/core/Result.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct PacingSummary {
    std::size_t count = 0;  // intervals, one fewer than ticks per host
    double mean = 0;        // seconds
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};

class PacingRecorder {
public:
    void record(double intervalSeconds);
    const std::vector<double>& intervals() const { return intervals_; }

    // Percentiles by nearest rank; all zero when nothing was recorded.
    PacingSummary summary() const;

    // "key value" lines in milliseconds: target_ms, intervals, mean_ms, p50_ms, p99_ms, max_ms, then
    // every interval on the line intervals_ms. Fails when the file cannot be written.
    platform::Status writeReport(const std::string& path, double targetIntervalSeconds) const;

private:
    std::vector<double> intervals_;
};

}  // namespace engine

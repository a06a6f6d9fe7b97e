#pragma once
// The pacing report of a run, kept and written only when the command line asked for one.
#include "engine/PacingRecorder.h"

#include <string>

namespace engine {

// The recorder to hand to the tickers: `recorder` when a report is asked for (a path), else none,
// so a run without a report keeps no interval.
PacingRecorder* recorderWhenAsked(const std::string& path, PacingRecorder& recorder);

// True when nothing was asked or the report was written; false after saying why on stderr.
bool writePacingReportWhenAsked(const std::string& path, const PacingRecorder& recorder, double targetInterval);

}  // namespace engine

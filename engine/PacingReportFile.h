#pragma once
// Writes the pacing report of a run when the command line asked for one.
#include "engine/PacingRecorder.h"

#include <string>

namespace engine {

// True when nothing was asked or the report was written; false after saying why on stderr.
bool writePacingReportWhenAsked(const std::string& path, const PacingRecorder& recorder, double targetInterval);

}  // namespace engine

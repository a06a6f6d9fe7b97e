#include "engine/PacingReportFile.h"

#include "engine/EngineLog.h"

namespace engine {

PacingRecorder* recorderWhenAsked(const std::string& path, PacingRecorder& recorder) {
    return path.empty() ? nullptr : &recorder;
}

bool writePacingReportWhenAsked(const std::string& path, const PacingRecorder& recorder, double targetInterval) {
    if (path.empty()) return true;
    const platform::Status written = recorder.writeReport(path, targetInterval);
    if (written) return true;
    reportError("cannot write the pacing report " + path + ": " + written.error());
    return false;
}

}  // namespace engine

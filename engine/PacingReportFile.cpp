#include "engine/PacingReportFile.h"

#include "engine/EngineLog.h"

namespace engine {

PacingRecorder* recorderWhenAsked(const std::string& path, PacingRecorder& recorder) {
    return path.empty() ? nullptr : &recorder;
}

bool writePacingReportWhenAsked(const std::string& path, const PacingRecorder& recorder, double targetInterval) {
    if (path.empty()) return true;
    std::string error;
    if (recorder.writeReport(path, targetInterval, &error)) return true;
    reportError("cannot write the pacing report " + path + ": " + error);
    return false;
}

}  // namespace engine

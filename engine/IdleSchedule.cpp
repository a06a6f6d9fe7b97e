#include "engine/IdleSchedule.h"

#include <algorithm>

namespace engine::IdleSchedule {

namespace {

// An unknown idle time counts as fresh input: the next look is a whole threshold away.
constexpr double kUnknownRecheckSeconds = 60;

double atLeastShortest(double seconds) { return std::max(seconds, kShortestWaitSeconds); }

}  // namespace

Decision decide(const Situation& situation) {
    if (situation.thresholdSeconds <= 0) return {};
    const double threshold = static_cast<double>(situation.thresholdSeconds);
    if (situation.idleSeconds < 0) return {false, std::max(threshold, kUnknownRecheckSeconds)};
    if (situation.idleSeconds < threshold) return {false, atLeastShortest(threshold - situation.idleSeconds)};
    const bool inputSinceLastRun = !situation.secondsSinceRunEndedWithoutInput ||
                                   situation.idleSeconds < *situation.secondsSinceRunEndedWithoutInput;
    // Held back: the earliest next start is a whole threshold after the input that would free it.
    if (situation.pointerInDisablingCorner || !inputSinceLastRun) return {false, atLeastShortest(threshold)};
    return {true, std::nullopt};
}

}  // namespace engine::IdleSchedule

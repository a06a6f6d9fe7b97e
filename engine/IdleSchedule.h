#pragma once
// When the daemon looks at the idle time next, and whether it starts the saver now. Checks sleep
// until the earliest moment the threshold can be reached, never closer together than
// kShortestWaitSeconds (no polling faster than 5 Hz).
#include <cstdint>
#include <optional>

namespace engine::IdleSchedule {

constexpr double kShortestWaitSeconds = 0.2;

struct Situation {
    double idleSeconds = 0;        // IdleTime's answer; below 0: unknown
    std::int64_t thresholdSeconds = 0;  // 0: never
    bool pointerInDisablingCorner = false;
    // Seconds since the daemon's last run ended without the user's input (its saver crashed or
    // hung, or a signal ended it); nothing when the last run ended by input or there was none.
    // Until the user gives input after such a run, no new run starts on idle (a crashing saver
    // would else start again and again).
    std::optional<double> secondsSinceRunEndedWithoutInput;
};

struct Decision {
    bool startNow = false;
    std::optional<double> nextCheckInSeconds;  // nothing: no check until the settings change
};

Decision decide(const Situation& situation);

}  // namespace engine::IdleSchedule

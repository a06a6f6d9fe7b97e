#pragma once
// The automatic re-take of the camera picture: a check every 60 s, the first one 60 s after start.
// A check takes a picture only when the settings file holds "mercuryCamRetake" as a number of
// minutes above 0 and "mercuryEnv" as "camera", the camera is authorized and idle, the
// screen-saver engine does not run, and the picture is missing or at least minutes x 60 - 5 s
// old. Any other check ends silently; a take logs "camera re-take: <message or saved>".
#include "platform/core/Clock.h"

#include <QObject>

class CameraRetakeScheduler {
public:
    static constexpr double kIntervalSeconds = 60.0;
    // A picture this much younger than the interval is old enough: the timer's own drift.
    static constexpr double kSlackSeconds = 5.0;

    // Main thread. Starting again restarts the timer.
    void start();
    // One check, as the timer runs it.
    void check();

private:
    QObject owner_;
    platform::RepeatingTimer timer_;
};

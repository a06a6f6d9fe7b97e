#pragma once
// Splits an X screen into two monitors side by side with xrandr, as a user splits a wide screen:
// the left half keeps the output ("screen" under Xvfb) and the right half lists none, since the X
// server leaves an output to one monitor only. It changes the X server for every client: tests do
// it on an X server of their own, before their Qt programs connect to it.
#include <QRect>
#include <QString>

#include <optional>

namespace testsupport {

struct SplitScreen {
    QRect left, right;  // in root-window pixels
    static constexpr const char* kLeftName = "norva-left";
    static constexpr const char* kRightName = "norva-right";
};

// `display` is an X display name (":5"), or empty for $DISPLAY. Nothing when xrandr is missing or
// refuses (the reason goes to stderr).
std::optional<SplitScreen> splitIntoTwoMonitors(const QString& display = {});

}  // namespace testsupport

#pragma once
// Whether the app may capture the screen. On X11 every client of the display may read the root
// window, so access is granted exactly when a 1 x 1 grab of the root window works on the process's
// own X connection; with no reachable display it is not. Nothing is ever shown to the user.
// Any thread.
#include <optional>

namespace platform::CaptureAccess {

// Whether capture works now.
bool preflight();

// Asks for access; here there is nobody to ask, so it answers as preflight() does.
bool request();

// Makes preflight() and request() give `granted` for the life of the object (tests).
class ScopedAnswer {
public:
    explicit ScopedAnswer(bool granted);
    ~ScopedAnswer();
    ScopedAnswer(const ScopedAnswer&) = delete;
    ScopedAnswer& operator=(const ScopedAnswer&) = delete;

private:
    std::optional<bool> previous_;
};

}  // namespace platform::CaptureAccess

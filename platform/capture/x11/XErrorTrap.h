#pragma once
// Catches the X protocol errors that calls on one connection raise in this thread while the trap
// lives, instead of letting the process-wide handler print them or end the process. Errors of
// other connections and other threads still go to the handler that was installed before.
typedef struct _XDisplay Display;

namespace platform::x11 {

class ErrorTrap {
public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Waits until the server has handled every request sent so far; true when any of them failed.
    bool syncAndCheckFailed();
    // The error code of the first trapped error (0 when none).
    int firstErrorCode() const { return firstErrorCode_; }

    // Internal: called by the process-wide handler.
    static bool record(Display* display, int errorCode);

private:
    Display* display_;
    int firstErrorCode_ = 0;
    ErrorTrap* outer_;
};

}  // namespace platform::x11

#include "platform/capture/x11/XErrorTrap.h"

#include <X11/Xlib.h>

#include <mutex>

namespace platform::x11 {

namespace {

thread_local ErrorTrap* innermostTrap = nullptr;
XErrorHandler previousHandler = nullptr;

int trappingHandler(Display* display, XErrorEvent* event) {
    if (ErrorTrap::record(display, event->error_code)) return 0;
    return previousHandler ? previousHandler(display, event) : 0;
}

void installHandlerOnce() {
    static std::once_flag once;
    std::call_once(once, [] { previousHandler = XSetErrorHandler(trappingHandler); });
}

}  // namespace

ErrorTrap::ErrorTrap(Display* display) : display_(display), outer_(innermostTrap) {
    installHandlerOnce();
    innermostTrap = this;
}

ErrorTrap::~ErrorTrap() {
    // Errors of requests the server has not answered yet still belong to this trap.
    if (XNextRequest(display_) - 1 > LastKnownRequestProcessed(display_)) XSync(display_, False);
    innermostTrap = outer_;
}

bool ErrorTrap::syncAndCheckFailed() {
    XSync(display_, False);
    return firstErrorCode_ != 0;
}

bool ErrorTrap::record(Display* display, int errorCode) {
    for (ErrorTrap* trap = innermostTrap; trap; trap = trap->outer_) {
        if (trap->display_ != display) continue;
        if (trap->firstErrorCode_ == 0) trap->firstErrorCode_ = errorCode;
        return true;
    }
    return false;
}

}  // namespace platform::x11

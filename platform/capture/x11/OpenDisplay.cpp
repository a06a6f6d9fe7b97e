#include "platform/capture/x11/OpenDisplay.h"

#include "platform/core/Env.h"

#include <X11/Xlib.h>

namespace platform::x11 {

Display* openDisplay() {
    const auto name = Env::get("DISPLAY");
    return name ? XOpenDisplay(name->c_str()) : nullptr;
}

}  // namespace platform::x11

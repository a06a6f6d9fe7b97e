#include "platform/core/QtPlatformChoice.h"

#include "platform/core/Env.h"

namespace platform {

void chooseOffscreenWithoutDisplay() {
    using Env::isSet;
    if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return;
    Env::set("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace platform

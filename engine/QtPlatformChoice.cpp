#include "engine/QtPlatformChoice.h"

#include "platform/core/Env.h"

namespace engine {

void chooseOffscreenWithoutDisplay() {
    using platform::Env::isSet;
    if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return;
    platform::Env::set("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace engine

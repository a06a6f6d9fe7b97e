#include "platform/core/QtPlatformChoice.h"

#include "platform/core/Env.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

void choose(const char* name, const char* value) {
    if (Env::setBeforeThreads(name, value)) return;
    Logger("com.norvaworks.savers.platform", "environment")
        .error("%{public}s was left unset: %{public}d threads run, and the environment never changes once a "
               "second one does",
               std::string(name), Env::threadCount());
}

}  // namespace

void chooseOffscreenWithoutDisplay() {
    using Env::isSet;
    if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return;
    choose("QT_QPA_PLATFORM", "offscreen");
}

void chooseMediaBackend() {
    if (!Env::isSet("QT_MEDIA_BACKEND")) choose("QT_MEDIA_BACKEND", "gstreamer");
}

}  // namespace platform

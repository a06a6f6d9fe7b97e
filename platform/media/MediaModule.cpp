#include "platform/media/MediaModule.h"

#include "platform/core/Clock.h"
#include "platform/core/LoadableModule.h"
#include "platform/core/Log.h"

namespace platform::MediaModule {
namespace {

const Logger& mediaLog() {
    static const Logger logger("com.norvaworks.savers.platform", "media");
    return logger;
}

struct OverrideState {
    bool active = false;
    MediaServices* services = nullptr;
};

OverrideState& overrideState() {
    static OverrideState state;
    return state;
}

}  // namespace

std::vector<std::string> candidatePaths() {
    return LoadableModule::candidatePaths(kFileName, NORVA_MEDIA_MODULE_BUILD_PATH);
}

MediaServices* load(const std::vector<std::string>& paths) {
    const auto entryPoint = reinterpret_cast<MediaServicesEntryPoint>(LoadableModule::loadEntryPoint(
        paths, kMediaServicesEntryPoint,
        {.kind = "media", .without = "cameras and clip playback are off", .log = mediaLog()}));
    if (!entryPoint) return nullptr;
    return entryPoint([](double seconds, const QObject* context, std::function<void()> work) {
        MainQueue::after(seconds, context, std::move(work));
    });
}

MediaServices* services() {
    if (overrideState().active) return overrideState().services;
    static MediaServices* const loaded = load(candidatePaths());
    return loaded;
}

ScopedOverride::ScopedOverride(MediaServices* services)
    : hadOverride_(overrideState().active), previous_(overrideState().services) {
    overrideState() = {true, services};
}

ScopedOverride::~ScopedOverride() { overrideState() = {hadOverride_, previous_}; }

}  // namespace platform::MediaModule

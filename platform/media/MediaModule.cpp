#include "platform/media/MediaModule.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <system_error>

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
    std::vector<std::string> paths;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) paths.push_back((executable.parent_path().parent_path() / "Frameworks" / kFileName).string());
    paths.push_back(NORVA_MEDIA_MODULE_BUILD_PATH);
    return paths;
}

MediaServices* load(const std::vector<std::string>& paths) {
    std::optional<std::string> found;
    for (const std::string& path : paths) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            found = path;
            break;
        }
    }
    if (!found) {
        mediaLog().error("No media module: none of %{public}s exists; cameras and clip playback are off",
                         Text::joined(paths, ", "));
        return nullptr;
    }
    // Never closed: the services and the objects they make live as long as the process.
    void* module = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        mediaLog().error("Could not load the media module %{public}s: %{public}s; cameras and clip playback are off",
                         *found, reason ? reason : "no reason given");
        return nullptr;
    }
    const auto entryPoint = reinterpret_cast<MediaServicesEntryPoint>(dlsym(module, kMediaServicesEntryPoint));
    if (!entryPoint) {
        mediaLog().error("The media module %{public}s lacks %{public}s; cameras and clip playback are off", *found,
                         kMediaServicesEntryPoint);
        return nullptr;
    }
    return entryPoint();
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

#include "platform/gui/PictureModule.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <system_error>

namespace platform::Images::PictureModule {
namespace {

const Logger& pictureLog() {
    static const Logger logger("com.norvaworks.savers.platform", "pictures");
    return logger;
}

}  // namespace

std::vector<std::string> candidatePaths() {
    std::vector<std::string> paths;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) paths.push_back((executable.parent_path().parent_path() / "Frameworks" / kFileName).string());
    paths.push_back(NORVA_PICTURE_MODULE_BUILD_PATH);
    return paths;
}

const PictureDecoders* load(const std::vector<std::string>& paths) {
    std::optional<std::string> found;
    for (const std::string& path : paths) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            found = path;
            break;
        }
    }
    if (!found) {
        pictureLog().error("No picture module: none of %{public}s exists; HEIF pictures and PDF documents are not read",
                           Text::joined(paths, ", "));
        return nullptr;
    }
    // Never closed: the decoders and the files they open live as long as the process.
    void* module = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        pictureLog().error(
            "Could not load the picture module %{public}s: %{public}s; HEIF pictures and PDF documents are not read",
            *found, reason ? reason : "no reason given");
        return nullptr;
    }
    const auto entryPoint = reinterpret_cast<PictureDecodersEntryPoint>(dlsym(module, kPictureDecodersEntryPoint));
    if (!entryPoint) {
        pictureLog().error(
            "The picture module %{public}s lacks %{public}s; HEIF pictures and PDF documents are not read", *found,
            kPictureDecodersEntryPoint);
        return nullptr;
    }
    return entryPoint();
}

const PictureDecoders* decoders() {
    static const PictureDecoders* const loaded = load(candidatePaths());
    return loaded;
}

}  // namespace platform::Images::PictureModule

#include "platform/core/LoadableModule.h"

#include "platform/core/ExecutableAtStart.h"
#include "platform/core/Paths.h"
#include "platform/core/Text.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <system_error>

namespace platform::LoadableModule {

std::vector<std::string> candidatePaths(const std::string& fileName, const std::string& buildPath) {
    std::vector<std::string> paths;
    if (const auto& executable = ExecutableAtStart::path()) {
        const std::string contents = Paths::parent(Paths::parent(*executable));
        paths.push_back(Paths::join(contents, "Frameworks/" + fileName));
    }
    paths.push_back(buildPath);
    return paths;
}

void* loadEntryPoint(const std::vector<std::string>& paths, const char* entryPoint, const Description& module) {
    std::optional<std::string> found;
    for (const std::string& path : paths) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            found = path;
            break;
        }
    }
    if (!found) {
        module.log.error("No %{public}s module: none of %{public}s exists; %{public}s", module.kind,
                         Text::joined(paths, ", "), module.without);
        return nullptr;
    }
    // Never closed: what the module makes lives as long as the process.
    void* loaded = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!loaded) {
        const char* reason = dlerror();
        module.log.error("Could not load the %{public}s module %{public}s: %{public}s; %{public}s", module.kind, *found,
                         reason ? reason : "no reason given", module.without);
        return nullptr;
    }
    void* function = dlsym(loaded, entryPoint);
    if (!function)
        module.log.error("The %{public}s module %{public}s lacks %{public}s; %{public}s", module.kind, *found,
                         entryPoint, module.without);
    return function;
}

}  // namespace platform::LoadableModule

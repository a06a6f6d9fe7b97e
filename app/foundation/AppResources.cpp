#include "app/foundation/AppResources.h"

#include "platform/core/Env.h"

#include <filesystem>
#include <system_error>

namespace AppResources {

std::optional<std::string> path() {
    if (auto overridden = platform::Env::get("LUMORA_APP_RESOURCES"); overridden && !overridden->empty())
        return overridden;

    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    const fs::path macOS = executable.parent_path();
    const fs::path contents = macOS.parent_path();
    if (macOS.filename() != "MacOS" || contents.filename() != "Contents") return std::nullopt;
    return (contents / "Resources").string();
}

}  // namespace AppResources

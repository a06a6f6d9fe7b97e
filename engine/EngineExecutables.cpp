#include "engine/EngineExecutables.h"

#include <filesystem>
#include <system_error>

namespace engine::EngineExecutables {

std::string besideSelf(const char* name) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / name).string();
}

}  // namespace engine::EngineExecutables

#include "platform/saver/SharedObjects.h"

#include "platform/core/ExecutableAtStart.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <system_error>

namespace platform::SharedObjects {

namespace {

const link_map* linkMapContaining(const void* address) {
    Dl_info info{};
    link_map* map = nullptr;
    if (!dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP)) return nullptr;
    return map;
}

}  // namespace

const void* keyContaining(const void* address) { return linkMapContaining(address); }

const void* keyOfHandle(void* handle) {
    link_map* map = nullptr;
    if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0) return nullptr;
    return map;
}

std::string pathContaining(const void* address) {
    const link_map* map = linkMapContaining(address);
    if (!map) return {};
    // The program itself has no name in the loader's list.
    std::filesystem::path file = (map->l_name && *map->l_name)
                                     ? std::filesystem::path(map->l_name)
                                     : std::filesystem::path(ExecutableAtStart::path().value_or(""));
    if (file.empty()) return {};
    std::error_code error;
    file = std::filesystem::absolute(file, error);
    return error ? std::string() : file.lexically_normal().string();
}

}  // namespace platform::SharedObjects

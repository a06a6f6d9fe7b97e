#include "platform/core/XdgFolders.h"

#include "platform/core/Env.h"
#include "platform/core/Paths.h"

namespace platform::XdgFolders {

namespace {

std::string baseFolder(const char* variable, const char* fallbackInHome) {
    auto configured = Env::get(variable);
    if (configured && !configured->empty() && configured->front() == '/') return *configured;
    return Paths::inHome(fallbackInHome);
}

}  // namespace

std::string configHome() { return baseFolder("XDG_CONFIG_HOME", ".config"); }

std::string dataHome() { return baseFolder("XDG_DATA_HOME", ".local/share"); }

std::string cacheHome() { return baseFolder("XDG_CACHE_HOME", ".cache"); }

}  // namespace platform::XdgFolders

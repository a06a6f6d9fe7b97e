#include "engine/EngineExecutables.h"

#include "platform/core/ExecutableAtStart.h"
#include "platform/core/Paths.h"

namespace engine::EngineExecutables {

std::string besideSelf(const char* name) {
    return platform::Paths::join(platform::Paths::parent(platform::ExecutableAtStart::path().value_or("")), name);
}

}  // namespace engine::EngineExecutables

#include "engine/EngineExecutables.h"

#include "platform/core/ExecutableAtStart.h"
#include "platform/core/Paths.h"

namespace engine::EngineExecutables {

platform::Result<std::string> besideSelf(const char* name) {
    const auto& executable = platform::ExecutableAtStart::path();
    if (!executable)
        return platform::Failure{std::string("cannot find the program ") + name +
                                 " beside this one: " + platform::ExecutableAtStart::failure()};
    return platform::Paths::join(platform::Paths::parent(*executable), name);
}

}  // namespace engine::EngineExecutables

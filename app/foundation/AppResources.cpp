#include "app/foundation/AppResources.h"

#include "platform/core/Env.h"
#include "platform/core/Paths.h"
#include "platform/system/MainBundle.h"

namespace AppResources {

std::optional<std::string> path() {
    if (auto overridden = platform::Env::get("LUMORA_APP_RESOURCES"); overridden && !overridden->empty())
        return overridden;
    const auto bundle = platform::MainBundle::path();
    if (!bundle) return std::nullopt;
    return platform::Paths::join(*bundle, "Contents/Resources");
}

}  // namespace AppResources

#pragma once
// Opens a bundle, loads its code and finds its principal class, which must be a screen-saver view:
// how a saver or an effect is loaded. The code stays loaded for the life of the process.
#include "platform/core/Result.h"
#include "platform/saver/ClassRegistry.h"

#include <string>

namespace platform {

struct LoadedPrincipalClass {
    std::string bundlePath;                           // the bundle folder, absolute (Bundle::path())
    const RegisteredClass* principalClass = nullptr;  // never null; lives as long as the process
};

// Fails with one sentence naming the bundle's path and the reason when nothing is there, the
// bundle has no readable Info.plist, "NSPrincipalClass" is not a non-empty text, the code cannot
// be loaded, the code registered no class of that name or that class is no screen-saver view.
// The principal class is looked up before the code is loaded: a bundle naming none is not loaded.
Result<LoadedPrincipalClass> loadPrincipalClass(const std::string& bundlePath);

}  // namespace platform

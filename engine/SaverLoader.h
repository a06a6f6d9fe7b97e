#pragma once
// Opens a saver bundle, loads its code and finds its principal class, which must be a screen-saver
// view. The code stays loaded for the life of the process.
#include "platform/core/Result.h"
#include "platform/saver/BundleLoader.h"

#include <string>

namespace engine {

using SaverClass = platform::LoadedPrincipalClass;

// Fails with one line for the user naming the bundle and the reason.
platform::Result<SaverClass> loadSaverClass(const std::string& bundlePath);

}  // namespace engine

#pragma once
// Opens a saver bundle, loads its code and finds its principal class, which must be a screen-saver
// view. The code stays loaded for the life of the process.
#include "platform/saver/ClassRegistry.h"

#include <string>
#include <variant>

namespace engine {

struct SaverClass {
    std::string bundlePath;
    const platform::RegisteredClass* principalClass = nullptr;  // never null; lives as long as the process
};

struct SaverLoadError {
    std::string message;  // one line for the user
};

std::variant<SaverClass, SaverLoadError> loadSaverClass(const std::string& bundlePath);

}  // namespace engine

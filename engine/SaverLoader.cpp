#include "engine/SaverLoader.h"

namespace engine {

platform::Result<SaverClass> loadSaverClass(const std::string& bundlePath) {
    return platform::loadPrincipalClass(bundlePath);
}

}  // namespace engine

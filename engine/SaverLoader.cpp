#include "engine/SaverLoader.h"

#include "platform/core/Files.h"
#include "platform/saver/Bundle.h"

namespace engine {

std::variant<SaverClass, SaverLoadError> loadSaverClass(const std::string& bundlePath) {
    if (!platform::Files::isFolder(bundlePath)) return SaverLoadError{"no saver bundle at " + bundlePath};
    std::optional<platform::Bundle> bundle = platform::Bundle::at(bundlePath);
    if (!bundle) return SaverLoadError{bundlePath + " is not a bundle: no readable Contents/Info.plist"};

    const platform::PlistNode* principalEntry = bundle->object("NSPrincipalClass");
    const std::optional<std::string> principalName = principalEntry ? principalEntry->string() : std::nullopt;
    if (!principalName || principalName->empty())
        return SaverLoadError{bundlePath + " names no principal class (NSPrincipalClass)"};

    if (!bundle->load()) return SaverLoadError{"cannot load the code of " + bundlePath + ": " + bundle->loadError()};
    const platform::RegisteredClass* principal = bundle->classNamed(*principalName);
    if (!principal)
        return SaverLoadError{"the code of " + bundlePath + " has no class \"" + *principalName + "\""};
    if (!principal->isScreenSaverView())
        return SaverLoadError{"the principal class \"" + *principalName + "\" of " + bundlePath +
                              " is not a screen-saver view"};
    return SaverClass{bundle->path(), principal};
}

}  // namespace engine

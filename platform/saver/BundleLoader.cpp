#include "platform/saver/BundleLoader.h"

#include "platform/core/Files.h"
#include "platform/saver/Bundle.h"

namespace platform {

Result<LoadedPrincipalClass> loadPrincipalClass(const std::string& bundlePath) {
    if (!Files::isFolder(bundlePath)) return Failure{"no saver bundle at " + bundlePath};
    std::optional<Bundle> bundle = Bundle::at(bundlePath);
    if (!bundle) return Failure{bundlePath + " is not a bundle: no readable Contents/Info.plist"};

    const PlistNode* principalEntry = bundle->object("NSPrincipalClass");
    const std::optional<std::string> principalName = principalEntry ? principalEntry->string() : std::nullopt;
    if (!principalName || principalName->empty())
        return Failure{bundlePath + " names no principal class (NSPrincipalClass)"};

    if (Status loaded = bundle->load(); !loaded)
        return Failure{"cannot load the code of " + bundlePath + ": " + loaded.error()};
    const RegisteredClass* principal = bundle->classNamed(*principalName);
    if (!principal) return Failure{"the code of " + bundlePath + " has no class \"" + *principalName + "\""};
    if (!principal->isScreenSaverView())
        return Failure{"the principal class \"" + *principalName + "\" of " + bundlePath +
                       " is not a screen-saver view"};
    return LoadedPrincipalClass{bundle->path(), principal};
}

}  // namespace platform

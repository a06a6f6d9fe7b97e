#include "saver/host/EffectLoader.h"

#include "platform/core/Log.h"
#include "platform/saver/BundleLoader.h"

namespace EffectLoader {

namespace {

const platform::Logger& developerLog() {
    static const platform::Logger logger("com.norvaworks.savers.host", kDeveloperLogCategory,
                                         platform::LogAudience::Developer);
    return logger;
}

}  // namespace

std::unique_ptr<platform::ScreenSaverView> makeEffectView(const std::string& bundlePath, const QRectF& frame,
                                                          bool isPreview) {
    const auto loaded = platform::loadPrincipalClass(bundlePath);
    if (!loaded) {
        developerLog().write(loaded.error());
        return nullptr;
    }
    std::unique_ptr<platform::ScreenSaverView> view(loaded->principalClass->createScreenSaverView(frame, isPreview));
    if (!view) developerLog().write("the effect's initialiser gave no view (" + loaded->bundlePath + ")");
    return view;
}

}  // namespace EffectLoader

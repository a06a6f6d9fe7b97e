#include "saver/host/EffectLoader.h"

#include "platform/saver/Bundle.h"
#include "platform/saver/ClassRegistry.h"

namespace EffectLoader {

std::unique_ptr<platform::ScreenSaverView> makeEffectView(const std::string& bundlePath, const QRectF& frame,
                                                          bool isPreview) {
    auto bundle = platform::Bundle::at(bundlePath);
    if (!bundle || !bundle->load()) return nullptr;
    const platform::RegisteredClass* principal = bundle->principalClass();
    if (!principal || !principal->isScreenSaverView()) return nullptr;
    return std::unique_ptr<platform::ScreenSaverView>(principal->createScreenSaverView(frame, isPreview));
}

}  // namespace EffectLoader

#pragma once
// Makes an effect view from an effect bundle: opens the bundle, loads its code (once per process;
// a loaded bundle is never unloaded, so views and their classes stay valid) and creates its
// principal class, which must be a screen-saver view, with the host's frame and preview flag.
#include "platform/saver/ScreenSaverView.h"

#include <QRectF>

#include <memory>
#include <string>

namespace EffectLoader {

// The developer log category that says why an effect gave no view (platform/core/Log.h: switched
// on with NORVA_DEBUG_LOG=effect-loading).
inline constexpr const char* kDeveloperLogCategory = "effect-loading";

// The new view, not yet in any view tree; nothing when the bundle cannot be opened or its code
// cannot be loaded, the principal class is missing or is no screen-saver view, or its initialiser
// gives nothing. Failures write nothing to the product log; the reason goes to the developer
// category above.
std::unique_ptr<platform::ScreenSaverView> makeEffectView(const std::string& bundlePath, const QRectF& frame,
                                                          bool isPreview);

}  // namespace EffectLoader

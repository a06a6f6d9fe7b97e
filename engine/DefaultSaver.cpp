#include "engine/DefaultSaver.h"

#include "platform/saver/ClassRegistry.h"

namespace engine {

namespace {

platform::ScreenSaverView* makeBlackView(const QRectF& frame, bool isPreview) {
    auto* view = new platform::ScreenSaverView(frame, isPreview);
    view->setOpaque(true);
    return view;
}

}  // namespace

const SaverClass& defaultSaverClass() {
    static const platform::RegisteredClass blackView =
        platform::RegisteredClass::screenSaverClass("ScreenSaverView", makeBlackView);
    static const SaverClass saver{.bundlePath = "the system's default saver", .principalClass = &blackView};
    return saver;
}

}  // namespace engine

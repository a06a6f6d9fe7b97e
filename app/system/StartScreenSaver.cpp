#include "app/system/StartScreenSaver.h"

#include "app/foundation/HelperLog.h"
#include "platform/core/Paths.h"
#include "platform/system/ApplicationWorkspace.h"

std::string screenSaverEngineURL() {
    return platform::Paths::system("/System/Library/CoreServices/ScreenSaverEngine.app");
}

void startScreenSaver() {
    helperLog().log("helper start screen saver");
    platform::ApplicationWorkspace::openApplication(screenSaverEngineURL());
}

#include "engine/EngineLog.h"

#include <cstdio>

namespace engine {

const platform::Logger& engineLog() {
    static const platform::Logger logger("com.norvaworks.savers.platform", "engine");
    return logger;
}

void reportError(const std::string& message) {
    std::fprintf(stderr, "ScreenSaverEngine: %s\n", message.c_str());
    engineLog().write(message);
}

}  // namespace engine

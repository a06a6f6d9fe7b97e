#pragma once
// The engine's log channel (the unified log stand-in), and its one-line messages for the user.
#include "platform/core/Log.h"

#include <string>

namespace engine {

const platform::Logger& engineLog();

// "ScreenSaverEngine: <message>" on stderr, and the message in the log.
void reportError(const std::string& message);

}  // namespace engine

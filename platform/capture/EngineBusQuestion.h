#pragma once
// The session bus's question whether the screen-saver engine's name has an owner, asked blocking
// (ScreenSaverEngineStatus) or in the background (WatchedScreenSaverEngineStatus).
#include <QDBusMessage>

#include <optional>

namespace platform {

QDBusMessage engineNameHasOwnerQuestion();

// The answer of the bus to that question; nothing when it did not answer it.
std::optional<bool> engineNameHasOwnerAnswer(const QDBusMessage& answer);

}  // namespace platform

#include "platform/system/Dialogs.h"

#include "platform/system/QtDialogs.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<Dialogs*>& installed() {
    static std::atomic<Dialogs*> dialogs{nullptr};
    return dialogs;
}

}  // namespace

Dialogs& Dialogs::shared() {
    if (Dialogs* dialogs = installed().load()) return *dialogs;
    static QtDialogs qtDialogs;
    return qtDialogs;
}

Dialogs::ScopedOverride::ScopedOverride(Dialogs& dialogs) : previous_(installed().exchange(&dialogs)) {}

Dialogs::ScopedOverride::~ScopedOverride() { installed().store(previous_); }

}  // namespace platform

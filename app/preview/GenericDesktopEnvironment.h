#pragma once
// NORVA_GENERIC_DESKTOP in the app's own process: effects drawn in the process while it is "1"
// show the generic desktop picture. The one place that changes it. setenv and unsetenv race with
// any thread reading the environment, so changes happen only on the main thread and only when the
// value really changes.
#include <string>

namespace GenericDesktopEnvironment {

inline constexpr const char* kVariable = "NORVA_GENERIC_DESKTOP";

// Whether the process was started with the variable set to "1". Read once, at the first call; the
// crash guard makes that call when it is created, before any live effect can change the variable.
bool launchedWithGeneric();

// Sets the variable to "1" unless it holds that already. Off the main thread: nothing (logged).
void useGenericDesktop();

// Removes the variable, unless the process was started with it or it is absent already. Off the
// main thread: nothing (logged).
void releaseGenericDesktop();

}  // namespace GenericDesktopEnvironment

#pragma once
// Whether the effects drawn in this process show the generic desktop picture in place of the
// display's own backdrop: when the process was started with NORVA_GENERIC_DESKTOP set to "1", or
// while the process asks for it (the app does, while one of its live previews runs).
//
// The request lives in the process, never in its environment: changing the environment while
// other threads read it can move the array under them. It lives in this shared library, loaded
// once per process, so the app and every effect it loads (each with its own copy of the static
// libraries) see one answer.
namespace platform::GenericDesktop {

inline constexpr const char* kVariable = "NORVA_GENERIC_DESKTOP";

// Whether NORVA_GENERIC_DESKTOP was exactly "1" when the process started. Read once, at the first
// call.
bool launchedWithIt();

// launchedWithIt(), or the process's own request is on. Any thread.
bool isAskedFor();

// Turns the process's own request on or off. Any thread; the launch value stays as it was.
void setAskedFor(bool asked);

}  // namespace platform::GenericDesktop

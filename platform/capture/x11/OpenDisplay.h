#pragma once
// A connection of our own to the X display that $DISPLAY names, read through platform::Env (so a
// test's in-process override reaches it as it reaches every other reader).
typedef struct _XDisplay Display;

namespace platform::x11 {

// Null when DISPLAY is unset or names a display that cannot be reached. The caller closes it.
Display* openDisplay();

}  // namespace platform::x11

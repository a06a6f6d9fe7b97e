#pragma once
// The outputs of the X screen as RandR lists them (platform/capture/DisplayOutputs.h), read on
// whichever X connection the caller holds. Kept apart so that no Xlib header meets Qt's.
#include "platform/capture/DisplayOutputs.h"

#include <vector>

typedef struct _XDisplay Display;

namespace platform::x11 {

// Every output, in RandR's order. Empty without a display or without RandR 1.3 or later.
std::vector<DisplayOutputs::Output> outputs(Display* display);

}  // namespace platform::x11

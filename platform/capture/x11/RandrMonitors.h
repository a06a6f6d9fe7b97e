#pragma once
// The list of displays (platform/capture/DisplayList.h) read on whichever X connection the caller
// holds: the capture layer's own, or the GUI's, so that Qt's screens are matched on the connection
// that made them. Kept apart so that no Xlib header meets Qt's.
#include "platform/capture/DisplayList.h"

#include <vector>

typedef struct _XDisplay Display;

namespace platform::x11 {

// RandR's active monitors (RandR 1.5), else the lit outputs (RandR 1.3 and 1.4), with their display
// ids. Empty without a display, without RandR 1.3, or when the server lights nothing.
std::vector<ListedDisplay> listedDisplays(Display* display);

}  // namespace platform::x11

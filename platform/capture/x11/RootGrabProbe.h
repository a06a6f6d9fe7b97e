#pragma once
// Whether a 1 x 1 still of the root window can be read on the process's own X connection now;
// false when no X display can be reached or the server refuses. Any thread.
namespace platform::x11 {

bool canGrabRootPixel();

}  // namespace platform::x11

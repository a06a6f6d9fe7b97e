#include "platform/capture/x11/RootGrabProbe.h"

#include "platform/capture/x11/XConnection.h"
#include "platform/capture/x11/XErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform::x11 {

bool canGrabRootPixel() {
    const auto connection = XConnection::lease();
    if (!connection) return false;
    Display* display = connection.display();
    ErrorTrap trap(display);
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, 1, 1, AllPlanes, ZPixmap);
    const bool failed = trap.syncAndCheckFailed();
    if (image) XDestroyImage(image);
    return image && !failed;
}

}  // namespace platform::x11

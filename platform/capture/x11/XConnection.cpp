#include "platform/capture/x11/XConnection.h"

#include "platform/capture/x11/OpenDisplay.h"

#include <X11/Xlib.h>

namespace platform::x11 {

XConnection::Lease::Lease(XConnection& connection) : lock_(connection.mutex_), connection_(connection) {
    connection_.openIfNeeded();
}

XConnection::Lease XConnection::lease() {
    // Never destroyed: closing at exit could meet a server that is already gone.
    static auto* connection = new XConnection;
    return Lease(*connection);
}

XConnection::XConnection() = default;
XConnection::~XConnection() = default;

void XConnection::openIfNeeded() {
    if (display_) return;
    display_ = openDisplay();
}

}  // namespace platform::x11

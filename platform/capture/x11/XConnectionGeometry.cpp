// The connection's kept display geometry, apart from XConnection.cpp: it speaks in Qt's rectangles,
// the connection does not.
#include "platform/capture/x11/XConnection.h"

#include "platform/capture/x11/DisplayGeometry.h"

namespace platform::x11 {

DisplayGeometry* XConnection::Lease::displayGeometry() const {
    if (!connection_.displayGeometry_ && display()) {
        connection_.displayGeometry_ = {new DisplayGeometry(display()),
                                        [](DisplayGeometry* geometry) { delete geometry; }};
    }
    return connection_.displayGeometry_.get();
}

}  // namespace platform::x11

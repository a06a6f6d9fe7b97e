// The connection's kept output geometry, apart from XConnection.cpp: it speaks in Qt's rectangles,
// the connection does not.
#include "platform/capture/x11/XConnection.h"

#include "platform/capture/x11/OutputGeometry.h"

namespace platform::x11 {

OutputGeometry* XConnection::Lease::outputGeometry() const {
    if (!connection_.outputGeometry_ && display()) {
        connection_.outputGeometry_ = {new OutputGeometry(display()),
                                       [](OutputGeometry* geometry) { delete geometry; }};
    }
    return connection_.outputGeometry_.get();
}

}  // namespace platform::x11

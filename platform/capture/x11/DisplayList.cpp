#include "platform/capture/DisplayList.h"

#include "platform/capture/x11/DisplayGeometry.h"
#include "platform/capture/x11/XConnection.h"

namespace platform::DisplayList {

std::vector<ListedDisplay> current() {
    const auto connection = x11::XConnection::lease();
    if (!connection) return {};
    return connection.displayGeometry()->displays();
}

}  // namespace platform::DisplayList

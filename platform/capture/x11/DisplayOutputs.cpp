#include "platform/capture/DisplayOutputs.h"

#include "platform/capture/x11/RandrOutputs.h"
#include "platform/capture/x11/XConnection.h"

namespace platform::DisplayOutputs {

std::vector<Output> all() {
    const auto connection = x11::XConnection::lease();
    return x11::outputs(connection.display());
}

}  // namespace platform::DisplayOutputs

#pragma once
// RandR output ids by output name, kept apart so that no Xlib header meets Qt's.
#include <cstdint>
#include <optional>
#include <string>

typedef struct _XDisplay Display;

namespace platform::RandrOutputs {

// The id of the output called `name` on the display's default screen; nothing when the display
// has no RandR or no such output.
std::optional<std::uint32_t> outputID(Display* display, const std::string& name);

}  // namespace platform::RandrOutputs

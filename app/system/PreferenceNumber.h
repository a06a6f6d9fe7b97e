#pragma once
// A preference value read as a whole number the way the system's preference readers do: an
// integer as it is, a real cut to its whole part; nothing for no value or one that is not a number.
#include "platform/core/Plist.h"

#include <cstdint>
#include <optional>

std::optional<std::int64_t> preferenceNumber(const std::optional<platform::PlistNode>& node);

#pragma once
// JSON text <-> settings values, on nlohmann-json. Integers and fractions stay apart.
#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::Json {

// The top-level object of a JSON text, or nothing when the text is not valid JSON (including
// invalid UTF-8) or its top level is not an object.
std::optional<Dictionary> parseObject(std::string_view text);

// One JSON value (any top level).
std::optional<Value> parseValue(std::string_view text);

// An object written indented, one member per line, keys in ascending byte order, ending in a newline.
// Nothing when a value cannot be written faithfully (a non-finite number).
std::optional<std::string> writeObject(const Dictionary& values);

// A value as compact JSON text; nothing for a non-finite number.
std::optional<std::string> writeValue(const Value& value);

}  // namespace platform::Json

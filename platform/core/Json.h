#pragma once
// JSON text <-> settings values. Integers and fractions stay apart; any other JSON is kept as text.
#include "platform/core/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::Json {

// The deepest nesting of arrays and objects that is read or written, the outermost one counting
// as 1 (so a settings object may hold arrays 511 deep). Real settings nest at most a few levels;
// deeper text is refused as not valid, which keeps every reader and writer of it within bounds.
constexpr std::size_t kMaxNestingDepth = 512;

// Reading: the whole input must be exactly one JSON text (RFC 8259) in UTF-8, optionally after a
// UTF-8 byte-order mark, with only whitespace around it: trailing bytes, a NUL byte anywhere,
// invalid UTF-8, lone surrogate escapes or nesting deeper than kMaxNestingDepth make it invalid.
// A whole number within 64-bit signed range reads as an integer and a number with a fraction or
// an exponent as a double; a whole number outside that range, or a number beyond a double's
// range, is kept verbatim as OtherJson. null, arrays and objects are kept as OtherJson, compact.

// The top-level object of a JSON text, or nothing when the text is not valid JSON or its top level
// is not an object. A member name given twice keeps its last value.
std::optional<Dictionary> parseObject(std::string_view text);

// One JSON value (any top level).
std::optional<Value> parseValue(std::string_view text);

// An object written indented, one member per line, keys in ascending byte order, ending in a newline;
// OtherJson members indented the same way, their numbers and strings written as they are held.
// Nothing when a value cannot be written faithfully (a non-finite number, a string that is not
// UTF-8, OtherJson text that is not valid JSON).
std::optional<std::string> writeObject(const Dictionary& values);

// A value as compact JSON text; nothing where writeObject would give nothing.
std::optional<std::string> writeValue(const Value& value);

}  // namespace platform::Json

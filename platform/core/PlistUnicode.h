#pragma once
// UTF-16 <-> UTF-8 for property lists: binary files store non-ASCII text as UTF-16 big-endian, and an
// XML file may come as UTF-16 with a byte-order mark.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::PlistUnicode {

// Appends the UTF-8 form of a code point (at most U+10FFFF, not a surrogate); false otherwise.
bool appendUtf8(std::string& out, std::uint32_t codePoint);

// The UTF-8 text of UTF-16 code units (an even number of bytes, in the given byte order); nothing
// when a surrogate is unpaired.
std::optional<std::string> utf8FromUtf16(std::string_view bytes, bool bigEndian);

// The UTF-16 big-endian bytes of valid UTF-8 text (as PlistGuard::isStorableText accepts).
std::string utf16BigEndianFromUtf8(std::string_view text);

}  // namespace platform::PlistUnicode

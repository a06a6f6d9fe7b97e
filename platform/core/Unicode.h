#pragma once
// UTF-8 and UTF-16 code points and conversions, for readers of outside text: binary property lists
// store non-ASCII text as UTF-16 big-endian, an XML property list may come as UTF-16 with a
// byte-order mark, and JSON escapes characters as UTF-16 code units. And the one clean-up that names
// from outside get before they are shown: no bidirectional controls.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::Unicode {

inline bool isHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool isLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
// The code point of a high and a low surrogate.
inline std::uint32_t combineSurrogates(std::uint32_t high, std::uint32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Appends the UTF-8 form of a code point (at most U+10FFFF, not a surrogate); false otherwise.
bool appendUtf8(std::string& out, std::uint32_t codePoint);

// The UTF-8 text of UTF-16 code units (an even number of bytes, in the given byte order); nothing
// when a surrogate is unpaired.
std::optional<std::string> utf8FromUtf16(std::string_view bytes, bool bigEndian);

// The UTF-16 big-endian bytes of valid UTF-8 text (as PlistGuard::isStorableText accepts).
std::string utf16BigEndianFromUtf8(std::string_view text);

// The UTF-8 text without its bidirectional controls: embeddings, overrides and their end (U+202A to
// U+202E), isolates and their end (U+2066 to U+2069) and direction marks (U+200E, U+200F, U+061C).
// Inside a name they make the letters around them show in another order ("evil" read as "live").
// Every other byte stays as it is, so text that is not valid UTF-8 loses only well-formed controls.
std::string withoutBidiControls(std::string_view text);

}  // namespace platform::Unicode

#pragma once
// How long a text in the settings file is, and how long it may be. Lengths count UTF-16 code units,
// the characters of Qt's text fields, so a field limited to kTextMaxLength never holds a text that
// the settings file refuses. The texts are UTF-8; a character that takes four bytes counts two.
#include <cstddef>
#include <string_view>

namespace NorvaSettingsFile {

// The longest text a setting may hold. Settings texts are names, colours and short messages; the
// bound keeps one pasted text from taking the file past the size its readers accept.
inline constexpr std::size_t kTextMaxLength = 64u * 1024u;

// The length of a UTF-8 text in UTF-16 code units.
std::size_t textLength(std::string_view text);

// The longest start of the text that is at most `length` code units long; never cuts a character.
std::string_view leadingText(std::string_view text, std::size_t length);

}  // namespace NorvaSettingsFile

#pragma once
// A bundle's strings files ("<language>.lproj/InfoPlist.strings" and the like): the old-style text
// form of `"key" = "value";` pairs, in UTF-8, or in UTF-8, UTF-16 or UTF-32 with a byte-order mark.
//
//   /* a comment */  // a line comment
//   "CFBundleDisplayName" = "Wellen \"blau\"\n";
//   CFBundleName = Wellen;   unquoted: letters, digits and _ $ + / : . -
//   "Alone";                 a key without a value stands for itself
//
// Quoted strings take the escapes \" \\ \' \a \b \f \n \r \t \v and \U or \u with four hex digits
// (a surrogate pair as two of them); any other escaped character stands for itself. A key given
// twice keeps its last value. Reading is linear in the size of the file and never recurses.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::BundleStrings {

using Table = std::map<std::string, std::string>;

// Strings files larger than this are not read.
constexpr std::size_t kMaxFileBytes = 1024u * 1024u;

// The key-value pairs of a strings file's bytes, UTF-8 in and out. Nothing when the bytes are not
// valid in their encoding (an odd UTF-16 length, a lone surrogate, invalid UTF-8) or the text does
// not follow the form above.
std::optional<Table> parse(std::string_view bytes);

// parse() of a regular file of at most kMaxFileBytes; nothing when it cannot be read.
std::optional<Table> read(const std::string& path);

}  // namespace platform::BundleStrings

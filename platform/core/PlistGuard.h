#pragma once
// Checks made before bytes or a tree reach libplist. The library reports no errors, accepts
// truncated XML, recurses without bound (a deeply nested file overflows the stack) and copies every
// shared object of a binary file (a few hundred bytes can expand to billions of nodes). These checks
// keep all of that out; libplist is handed only input that it reads safely.
#include <cstddef>
#include <string_view>

namespace platform::PlistGuard {

// Containers nested deeper than this are refused, read or written.
constexpr std::size_t kMaxDepth = 512;
// A binary file whose shared objects would expand beyond this many nodes is refused.
constexpr std::size_t kMaxNodes = 1u << 20;

bool hasBinaryMagic(std::string_view bytes);

// A well-formed binary layout: trailer, offset table and references in bounds, no cycles, nesting
// within kMaxDepth, at most kMaxNodes nodes once shared objects are expanded, and dictionary keys
// that are strings without NUL characters (libplist aborts on those).
bool isSafeBinary(std::string_view bytes);

// An XML document of the plist shape: after the prolog one <plist> element holding exactly one
// value, balanced tags nested within kMaxDepth, nothing but white space after </plist>.
bool isSafeXml(std::string_view bytes);

// Text that libplist stores unchanged: valid UTF-8 without NUL characters.
bool isStorableText(std::string_view text);

}  // namespace platform::PlistGuard

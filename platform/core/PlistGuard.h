#pragma once
// Checks made before bytes are read into a tree: truncated XML, nesting deep enough to overflow the
// stack, and binary files whose shared objects expand to billions of nodes (a few hundred bytes can
// name them) are refused before any node is made.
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
// that are strings without NUL characters (no key the writers can store).
bool isSafeBinary(std::string_view bytes);

// An XML document of the plist shape: after the prolog one <plist> element holding exactly one
// value, balanced tags nested within kMaxDepth, nothing but white space after </plist>.
bool isSafeXml(std::string_view bytes);

// Text that the writers store unchanged: valid UTF-8 without NUL characters.
bool isStorableText(std::string_view text);

}  // namespace platform::PlistGuard

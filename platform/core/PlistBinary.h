#pragma once
// Binary property lists ("bplist00"), read and written directly, so that every value keeps its
// exact stored form: dates as the stored 8-byte float, integers up to 2^64-1 (the 16-byte form).
#include "platform/core/Plist.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::PlistBinary {

// The tree of a binary property list that PlistGuard::isSafeBinary accepts; nothing when the file is
// refused or holds an object the tree cannot keep exactly (an unknown type, an integer beyond the
// 64-bit range, UTF-16 text with an unpaired surrogate).
std::optional<PlistNode> read(std::string_view bytes);

// The binary form of a tree; nothing when it cannot be stored unchanged (text that is not UTF-8
// or holds NUL, a date that is not a number, nesting deeper than PlistGuard::kMaxDepth). Equal
// scalars and keys are stored once.
std::optional<std::string> write(const PlistNode& root);

}  // namespace platform::PlistBinary

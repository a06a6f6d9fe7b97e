#pragma once
// XML property lists. Reading is our own, so that every value is read exactly (dates at any
// distance, integers up to 2^64-1) and a value that cannot be read exactly refuses the file.
// Writing lays out the document through libplist and writes dates and integers above the int64
// range in place of the markers it was handed for them.
#include "platform/core/Plist.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::PlistXml {

// The tree of an XML property list in UTF-8 (an optional byte-order mark) or in UTF-16 with a
// byte-order mark, whose shape PlistGuard::isSafeXml accepts. Nothing when an element is unknown
// or misplaced, or a value does not read exactly: an integer outside -2^63..2^64-1, a date not in
// the form "YYYY-MM-DDTHH:MM:SSZ", a real that is not a number's text, data that is not base64, an
// unknown entity.
std::optional<PlistNode> read(std::string_view bytes);

// The XML form of a tree; nothing when it cannot be stored unchanged (Plist::write says when).
std::optional<std::string> write(const PlistNode& root);

}  // namespace platform::PlistXml

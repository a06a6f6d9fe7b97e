#pragma once
// Building wallpaper stores for tests: dictionaries written inline, the binary form the store is
// kept in, and screen-saver choices as the system writes them.
#include "platform/core/Plist.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace testsupport {

namespace plist {
// A dictionary with these entries, in this order.
platform::PlistNode dict(std::initializer_list<std::pair<std::string, platform::PlistNode>> entries);
// The node as a binary property list.
std::string binary(const platform::PlistNode& node);
}  // namespace plist

// A screen-saver choice's configuration: {"module": {"relative": location}}, as a binary property list.
std::string saverConfiguration(const std::string& location);
// A screen-saver choice naming `location` (a file URL), with the keys the system writes.
platform::PlistNode saverChoice(const std::string& location);

}  // namespace testsupport

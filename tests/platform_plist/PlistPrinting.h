#pragma once
// Shows property-list nodes as XML in test failures.
#include "platform/core/Plist.h"

#include <ostream>

namespace platform {

inline void PrintTo(const PlistNode& node, std::ostream* out) {
    const auto xml = Plist::write(node, Plist::Format::Xml);
    *out << (xml ? *xml : std::string("<a node that cannot be written>"));
}

}  // namespace platform

#pragma once
// A property-list value read from the defaults stores, seen as a settings value: a Boolean, a whole
// number, a fraction and a string keep their kind; a date, data, a UID, an array or a dictionary is
// kept as its compact JSON text (a date as ISO-8601 UTC text, data as Base64 text, a UID as
// {"CF$UID":n}).
#include "platform/core/Plist.h"
#include "platform/core/Value.h"

platform::Value valueFromPlist(const platform::PlistNode& node);

#pragma once
// How the sample effects read their own options from the shared settings file. An option that is
// absent or of the wrong kind gives its default; numbers are limited to their declared range.
#include "platform/core/Value.h"

#include <string>
#include <vector>

namespace EffectSettings {

// The settings file's values, read anew (empty when the file is missing or unreadable).
platform::Dictionary read();

// A number option (whole or fraction) limited to lowest...highest.
double number(const platform::Dictionary& values, const std::string& key, double fallback, double lowest,
              double highest);

// A text option that must be one of `choices`; the fallback otherwise.
std::string choice(const platform::Dictionary& values, const std::string& key, const std::vector<std::string>& choices,
                   const std::string& fallback);

}  // namespace EffectSettings

#pragma once
// The screen saver's settings reader and log channel. Settings come from the shared settings file
// that Lumora.app writes; a key the file lacks is looked up in the module's screen-saver defaults,
// then in the user-defaults suite of the same name. Every read by key logs a "get" line, and the
// first read (or the host view's start) logs, once per process, which shared locations this
// process can see. Main thread only.
#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace NorvaPrefs {

// The saver's bundle identifier: the screen-saver defaults module and the defaults suite name.
inline constexpr std::string_view module = "com.norvaworks.savers.host";

// "<system>/Users/Shared/NorvaSavers/settings.json" (follows the system root at each call).
std::string file();

// The settings file's top-level object, read anew; empty when the file is missing, unreadable,
// too large, not JSON or not an object. Logs nothing and consults no fallback.
platform::Dictionary fileValues();

// The value for a key: the file first, then the screen-saver defaults, then the suite.
std::optional<platform::Value> object(const std::string& key);

// object(key) when it is a string; logs "get <key> -> <value or nil>".
std::optional<std::string> string(const std::string& key);

// object(key) when it is a Boolean, else false; logs "get <key> -> <true|false>".
bool boolean(const std::string& key);

// Logs a free note as it stands.
void note(std::string_view message);

// Logs the probe lines, the first time only.
void probeOnce();

// Lets the next probeOnce() log again.
void resetProbeForTesting();

}  // namespace NorvaPrefs

#pragma once
// The app's login item: an XDG autostart entry
// "$XDG_CONFIG_HOME/autostart/com.norvaworks.savers.helper.desktop" ("~/.config" when
// XDG_CONFIG_HOME is unset or not absolute) that starts the app's executable with "--background".
#include "platform/core/Result.h"

#include <string>

namespace platform::LoginItem {

enum class Status {
    NotRegistered,  // no entry (or a file that is no desktop entry)
    Enabled,        // an entry the session starts
    Disabled,       // an entry marked Hidden=true: the user switched it off
};

// The entry's path.
std::string entryPath();

// Writes the entry for the executable (an absolute path), atomically. Fails when the path is not
// absolute or the file cannot be written.
platform::Status registerApp(const std::string& executablePath);

// Removes the entry. Done when none is left.
platform::Status unregisterApp();

Status status();

}  // namespace platform::LoginItem

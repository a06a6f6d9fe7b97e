#pragma once
// The user's XDG base folders and the file name of the app's desktop entries.
#include <string>

namespace platform::XdgFolders {

// The file name of the app's desktop entries (its login item and its URL handler): the app's
// bundle identifier with ".desktop".
inline constexpr const char* kAppEntryName = "com.norvaworks.savers.helper.desktop";

// $XDG_CONFIG_HOME when it is an absolute path, else "~/.config".
std::string configHome();
// $XDG_DATA_HOME when it is an absolute path, else "~/.local/share".
std::string dataHome();
// $XDG_CACHE_HOME when it is an absolute path, else "~/.cache".
std::string cacheHome();

}  // namespace platform::XdgFolders

#pragma once
// The app as the handler of "norvasavers:" URLs for this user, the way desktop sessions find
// handlers: the desktop entry "$XDG_DATA_HOME/applications/com.norvaworks.savers.helper.desktop"
// ("~/.local/share" when XDG_DATA_HOME is unset or not absolute), which starts the executable with
// the URL and claims the type "x-scheme-handler/norvasavers", and the line
// "x-scheme-handler/norvasavers=com.norvaworks.savers.helper.desktop" in the
// "[Default Applications]" group of "$XDG_CONFIG_HOME/mimeapps.list" ("~/.config" likewise).
// Every other line of that file is kept as it was, and so are its permission bits (a new one is
// 0644); a file behind a symlink is written where the link points, also one not made yet (0644),
// and the link is kept: a chain of links is followed to its end, each relative target taken against
// its link's folder, and nothing is ever renamed over a link. Removing the registration undoes
// exactly that: the entry file and the entry's name in the scheme's default line.
#include "platform/core/Result.h"

#include <optional>
#include <string>

namespace platform::UrlSchemeRegistration {

// The desktop entry's path and the mimeapps.list path.
std::string entryPath();
std::string defaultsListPath();

// The desktop entry's text for the executable.
std::string entryText(const std::string& executablePath);

// The mimeapps.list text with the scheme's default set to the entry: the existing line of the
// group replaced (others with the same key dropped), or added at the group's end, or the group
// added at the file's end. Nothing when the text already says so.
std::optional<std::string> withDefaultHandler(const std::string& defaultsList);

// The mimeapps.list text with the entry's name taken out of the scheme's default lines in the
// group: a line that names nothing else is dropped, one that also names other handlers keeps them.
// Nothing when no such line names the entry.
std::optional<std::string> withoutDefaultHandler(const std::string& defaultsList);

// Writes the entry and the default, each atomically and only when missing or different. Fails when
// the path is not absolute, a file cannot be read or written (a mimeapps.list that is not a
// readable regular file is left alone), or mimeapps.list links into a folder that does not exist or
// into a loop of links.
platform::Status ensureRegistered(const std::string& executablePath);

// Removes the entry file (a link in its place is removed itself) and the entry's name from the
// default; what is already gone is no failure. Fails when the entry cannot be removed or
// mimeapps.list cannot be read or written (left alone, as above).
platform::Status removeRegistration();

}  // namespace platform::UrlSchemeRegistration

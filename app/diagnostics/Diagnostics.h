#pragma once
// The plain-text report about the app's surroundings (versions, displays, desktop snapshots,
// permissions, login item, the installed saver, the screen-saver choice, the chosen effect and the
// suite's recent log lines), and copying it to the clipboard. Home-folder paths are shortened to
// "~" and free-text values of settings log lines are masked.
//
// The report has two halves: the facts that only the GUI thread may read (the displays and their
// Qt screens, the camera permission), and the blocking reads (log file, folders, picture headers,
// the saver's signature) that any thread may do.
#include "app/diagnostics/DiagnosticsFacts.h"

#include <string>
#include <string_view>
#include <vector>

namespace Diagnostics {

// The whole report, both halves on the calling thread (the GUI thread).
std::string report();
// The report from facts gathered on the GUI thread; any thread.
std::string report(const MainThreadFacts& facts);

// Returns at once: gathers the GUI facts now, builds the report on the thread pool, then on the
// GUI thread puts it on the clipboard, logs "diagnostics copied (<n> chars)" and shows the
// "Diagnostics copied" alert. GUI thread only.
void copyToClipboard();

// The suite's lines of the last 2 hours in the unified log file, the last 100 of them, oldest
// first, each cleaned and scrubbed. Reads only the file's tail. Any thread.
std::vector<std::string> recentLog();

// The text with the home folder's path replaced by "~" and "/Users/<login name>/" by "~/".
std::string clean(std::string_view text);
// The line with the value of a "set key=value" or "get key -> value" part masked as
// "<text, N chars>" unless it is at most 40 word characters, ".", "#" or "-".
std::string scrub(std::string_view line);

// Whether the app runs translated for another processor: never here.
bool isTranslated();

}  // namespace Diagnostics

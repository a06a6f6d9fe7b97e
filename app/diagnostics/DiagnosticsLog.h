#pragma once
// The window of the unified log file that the report shows.
#include <QDateTime>

#include <cstddef>
#include <string>
#include <vector>

namespace Diagnostics {

// The subsystem whose lines are shown.
inline constexpr const char* kLogSubsystem = "com.norvaworks.savers";
inline constexpr int kLogWindowSeconds = 2 * 60 * 60;
inline constexpr std::size_t kLogLinesKept = 100;
// Only this much of the file's end is read, however large the file is.
inline constexpr std::size_t kLogTailBytes = 2u * 1024u * 1024u;

// The subsystem's lines of the log file at `path` (and of its rotated predecessor "<path>.1" when
// the file alone holds fewer) stamped no earlier than 2 hours before `now`, the last 100, oldest
// first, as raw lines. An unreadable file gives none.
std::vector<std::string> recentRawLogLines(const std::string& path, const QDateTime& now);

}  // namespace Diagnostics

#include "app/diagnostics/DiagnosticsLog.h"

#include "app/diagnostics/Diagnostics.h"
#include "app/diagnostics/DiagnosticsCleaner.h"
#include "platform/core/Log.h"

#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <optional>

namespace Diagnostics {

namespace {

struct Tail {
    std::string bytes;
    bool wholeFile = false;
};

// The last kLogTailBytes of a regular file, without its first, cut line when it starts mid-file.
Tail readTail(const std::string& path) {
    Tail tail;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return tail;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return tail;
    }
    const off_t size = info.st_size;
    const off_t start = size > static_cast<off_t>(kLogTailBytes) ? size - static_cast<off_t>(kLogTailBytes) : 0;
    tail.bytes.resize(static_cast<std::size_t>(size - start));
    std::size_t got = 0;
    while (got < tail.bytes.size()) {
        const ssize_t n = ::pread(fd, tail.bytes.data() + got, tail.bytes.size() - got, start + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    tail.bytes.resize(got);
    tail.wholeFile = start == 0;
    if (!tail.wholeFile) {
        const auto firstEnd = tail.bytes.find('\n');
        tail.bytes.erase(0, firstEnd == std::string::npos ? tail.bytes.size() : firstEnd + 1);
    }
    return tail;
}

// The stamp as the file writes it, "2025-01-02T03:04:05.678Z": one fixed-width form in UTC, so
// stamps compare as text.
std::string fileStamp(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs).toStdString(); }

bool looksLikeStamp(std::string_view stamp) {
    return stamp.size() == 24 && stamp[4] == '-' && stamp[7] == '-' && stamp[10] == 'T' && stamp[13] == ':' &&
           stamp[16] == ':' && stamp[19] == '.' && stamp[23] == 'Z';
}

// "<ts> <pid> <level> <subsystem>[<category>] <message>": whether the line is the subsystem's and
// stamped no earlier than `since`.
bool isOurRecentLine(std::string_view line, const std::string& since) {
    const auto stampEnd = line.find(' ');
    if (stampEnd == std::string_view::npos || !looksLikeStamp(line.substr(0, stampEnd))) return false;
    if (line.substr(0, stampEnd) < since) return false;
    const auto pidEnd = line.find(' ', stampEnd + 1);
    if (pidEnd == std::string_view::npos) return false;
    const auto levelEnd = line.find(' ', pidEnd + 1);
    if (levelEnd == std::string_view::npos) return false;
    const std::string_view rest = line.substr(levelEnd + 1);
    const std::string_view subsystem = kLogSubsystem;
    return rest.size() > subsystem.size() && rest.substr(0, subsystem.size()) == subsystem &&
           rest[subsystem.size()] == '[';
}

// The last kLogLinesKept matching lines, found from the end of the text backwards.
std::deque<std::string> linesSince(const std::string& bytes, const std::string& since) {
    std::deque<std::string> kept;
    std::size_t end = bytes.size();
    while (end > 0 && kept.size() < kLogLinesKept) {
        const auto newline = bytes.rfind('\n', end - 1);
        const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
        const std::string_view line(bytes.data() + start, end - start);
        if (!line.empty() && isOurRecentLine(line, since)) kept.emplace_front(line);
        if (newline == std::string::npos) break;
        end = newline;
    }
    return kept;
}

}  // namespace

std::vector<std::string> recentRawLogLines(const std::string& path, const QDateTime& now) {
    const std::string since = fileStamp(now.addSecs(-kLogWindowSeconds));
    const Tail current = readTail(path);
    std::deque<std::string> kept = linesSince(current.bytes, since);
    if (current.wholeFile && kept.size() < kLogLinesKept) {
        std::deque<std::string> older = linesSince(readTail(path + ".1").bytes, since);
        while (!older.empty() && kept.size() < kLogLinesKept) {
            kept.push_front(std::move(older.back()));
            older.pop_back();
        }
    }
    return {kept.begin(), kept.end()};
}

std::vector<std::string> recentLog() {
    const PathCleaner clean;
    std::vector<std::string> lines;
    for (const auto& raw : recentRawLogLines(platform::LogFile::path(), QDateTime::currentDateTimeUtc())) {
        // Paths are shortened on the raw bytes, so a home folder whose name is not UTF-8 is found too.
        const std::string cleaned = clean(raw);
        lines.push_back(scrub(QString::fromUtf8(cleaned.data(), static_cast<qsizetype>(cleaned.size())).toStdString()));
    }
    return lines;
}

}  // namespace Diagnostics

#include "app/shell/DiagnosticsLog.h"

#include "app/shell/Diagnostics.h"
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

// "<ts> <pid> <level> <subsystem>[<category>] <message>": the stamp, when the line is the
// subsystem's.
std::optional<QDateTime> stampOfOurLine(std::string_view line) {
    const auto stampEnd = line.find(' ');
    if (stampEnd == std::string_view::npos) return std::nullopt;
    const auto pidEnd = line.find(' ', stampEnd + 1);
    if (pidEnd == std::string_view::npos) return std::nullopt;
    const auto levelEnd = line.find(' ', pidEnd + 1);
    if (levelEnd == std::string_view::npos) return std::nullopt;
    const std::string subsystemStart = std::string(kLogSubsystem) + "[";
    if (line.substr(levelEnd + 1, subsystemStart.size()) != subsystemStart) return std::nullopt;
    const std::string_view stamp = line.substr(0, stampEnd);
    QDateTime time = QDateTime::fromString(QString::fromLatin1(stamp.data(), static_cast<qsizetype>(stamp.size())),
                                           Qt::ISODateWithMs);
    if (!time.isValid()) return std::nullopt;
    return time;
}

std::deque<std::string> linesSince(const std::string& bytes, const QDateTime& since) {
    std::deque<std::string> kept;
    std::size_t start = 0;
    while (start < bytes.size()) {
        auto end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        const std::string_view line(bytes.data() + start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const auto stamp = stampOfOurLine(line);
        if (!stamp || *stamp < since) continue;
        kept.emplace_back(line);
        if (kept.size() > kLogLinesKept) kept.pop_front();
    }
    return kept;
}

}  // namespace

std::vector<std::string> recentRawLogLines(const std::string& path, const QDateTime& now) {
    const QDateTime since = now.addSecs(-kLogWindowSeconds);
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
    std::vector<std::string> lines;
    for (const auto& raw : recentRawLogLines(platform::LogFile::path(), QDateTime::currentDateTimeUtc())) {
        // Paths are shortened on the raw bytes, so a home folder whose name is not UTF-8 is found too.
        const std::string cleaned = clean(raw);
        lines.push_back(scrub(QString::fromUtf8(cleaned.data(), static_cast<qsizetype>(cleaned.size())).toStdString()));
    }
    return lines;
}

}  // namespace Diagnostics

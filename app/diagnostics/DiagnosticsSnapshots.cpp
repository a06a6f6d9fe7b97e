#include "app/diagnostics/DiagnosticsSnapshots.h"

#include "app/diagnostics/Diagnostics.h"
#include "app/diagnostics/DiagnosticsTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/gui/Images.h"

#include <QTimeZone>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>

namespace Diagnostics {

namespace {

// A picture's header lies in its first bytes; only these are read: a few kilobytes first, more
// when the header goes on (a JPEG with a large Exif block before its frame header).
constexpr std::size_t kFirstHeaderBytes = 16u * 1024u;
constexpr std::size_t kMaxHeaderBytes = 256u * 1024u;

std::string readPrefix(int fd, std::size_t length) {
    std::string bytes(length, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

struct Entry {
    std::string name;
    std::optional<std::int64_t> bytes{};
    std::optional<QDateTime> modified{};
    int pixelWidth = 0, pixelHeight = 0;
};

// The stored pixel size from the header of a regular file, never following a link; 0 x 0 otherwise.
void readPictureSize(const std::string& path, Entry& entry) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0) return;
    struct stat info {};
    QSize size;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        const auto fileSize = static_cast<std::size_t>(info.st_size);
        size = platform::Images::header(readPrefix(fd, std::min(kFirstHeaderBytes, fileSize))).storedSize;
        if (!size.isValid() && fileSize > kFirstHeaderBytes)
            size = platform::Images::header(readPrefix(fd, std::min(kMaxHeaderBytes, fileSize))).storedSize;
    }
    ::close(fd);
    if (!size.isValid()) return;
    entry.pixelWidth = size.width();
    entry.pixelHeight = size.height();
}

Entry readEntry(const std::string& folder, const std::string& name) {
    Entry entry{name};
    const std::string path = platform::Paths::join(folder, name);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        entry.bytes = static_cast<std::int64_t>(info.st_size);
        entry.modified = QDateTime::fromMSecsSinceEpoch(
            static_cast<qint64>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000, Qt::UTC);
        if (S_ISREG(info.st_mode)) readPictureSize(path, entry);
    }
    return entry;
}

// The display id a file is named after: the name without its last extension as a decimal number
// within 32 bits; 0 (no display) for any other name.
std::uint32_t displayIDOfName(const std::string& name) {
    const auto dot = name.rfind('.');
    const std::string_view stem = std::string_view(name).substr(0, dot == std::string::npos ? name.size() : dot);
    std::uint32_t id = 0;
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), id);
    if (error != std::errc() || end != stem.data() + stem.size() || stem.empty()) return 0;
    return id;
}

std::string entryLine(const Entry& entry, const std::vector<std::uint32_t>& displayIDs, const QDateTime& start) {
    std::string line = "  " + entry.name + ": " + std::to_string(entry.pixelWidth) + "×" +
                       std::to_string(entry.pixelHeight) + " px, " + std::to_string(entry.bytes.value_or(0) / 1024) +
                       " KB, ";
    if (entry.modified)
        line += internetTime(*entry.modified) + " (" + std::to_string(entry.modified->secsTo(start)) + " s ago)";
    else
        line += "? (?)";
    const std::uint32_t id = displayIDOfName(entry.name);
    if (id == 0 || std::find(displayIDs.begin(), displayIDs.end(), id) == displayIDs.end())
        line += " — no active display with this id";
    return line;
}

}  // namespace

std::vector<std::string> snapshotLines(const std::string& folder, const std::vector<std::uint32_t>& displayIDs,
                                       bool genericDesktop, const QDateTime& reportStart) {
    const std::vector<std::string> names = platform::Files::listFolder(folder);  // sorted by bytes
    std::vector<std::string> lines;
    lines.push_back("Desktop snapshots (" + clean(folder) + "): " + std::to_string(names.size()) + " file(s)" +
                    (genericDesktop ? " — Generic desktop is ON, so none are taken" : ""));
    for (const auto& name : names) lines.push_back(entryLine(readEntry(folder, name), displayIDs, reportStart));
    for (const std::uint32_t id : displayIDs)
        if (std::find(names.begin(), names.end(), std::to_string(id) + ".jpg") == names.end())
            lines.push_back("  (missing for display " + std::to_string(id) + ")");
    return lines;
}

}  // namespace Diagnostics

#include "platform/system/UrlSchemeRegistration.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Text.h"
#include "platform/system/DesktopEntryExec.h"
#include "platform/core/XdgFolders.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::UrlSchemeRegistration {

namespace {

constexpr const char* kSchemeType = "x-scheme-handler/norvasavers";
constexpr const char* kDefaultsGroup = "[Default Applications]";
constexpr std::size_t kMaxFileBytes = 1024u * 1024u;
constexpr unsigned kNewFileMode = 0644;

// The blanks of mimeapps.list: a line may end in a carriage return.
std::string_view trimmed(std::string_view text) { return Text::trimmed(text, " \t\r"); }

bool isGroupHeader(const std::string& line) { return trimmed(line).starts_with('['); }

bool isSchemeLine(const std::string& line) {
    auto equals = line.find('=');
    return equals != std::string::npos && trimmed(line.substr(0, equals)) == kSchemeType;
}

// A default line without the entry's name among its handlers (";"-separated, blanks around each
// ignored); "" when it named nothing else, itself when it does not name the entry.
std::string withoutEntry(const std::string& line) {
    const auto equals = line.find('=');
    std::vector<std::string> others;
    bool named = false;
    for (std::string_view rest = std::string_view(line).substr(equals + 1); !rest.empty();) {
        const auto semicolon = rest.find(';');
        const std::string_view handler = trimmed(rest.substr(0, semicolon));
        rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        if (handler == XdgFolders::kAppEntryName) {
            named = true;
        } else if (!handler.empty()) {
            others.emplace_back(handler);
        }
    }
    if (!named) return line;
    if (others.empty()) return {};
    return line.substr(0, equals + 1) + Text::joined(others, ";") + ";";
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) lines.push_back(line);
    return lines;
}

constexpr int kMaxLinkHops = 40;  // the kernel's own limit for a chain of links

// Where the text of the file at `path` is kept: the file at the end of its chain of links, each
// relative target taken against its link's folder, whether that file exists or not; `path` itself
// when it is no link. Writing there keeps a linked configuration linked. Fails on a loop or a link
// that cannot be read.
platform::Result<std::string> linkedFile(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), target, sizeof target);
        if (length < 0) return Failure{"cannot read the link " + current + ": " + std::strerror(errno)};
        if (static_cast<std::size_t>(length) == sizeof target)
            return Failure{"cannot read the link " + current + ": its target is too long"};
        const std::string next(target, static_cast<std::size_t>(length));
        current = next.starts_with('/') ? next : Paths::join(Paths::parent(current), next);
    }
    return Failure{"cannot follow the links from " + path + ": " + std::strerror(ELOOP)};
}

// The file's text; nothing when it is missing. Fails for anything but a readable regular file.
platform::Result<std::optional<std::string>> readExisting(const std::string& path) {
    Files::ReadError error = Files::ReadError::None;
    auto current = Files::readBounded(path, kMaxFileBytes, &error);
    if (!current && error != Files::ReadError::Missing)
        return Failure{"cannot read " + path + ": it is not a readable regular file of at most 1 MB"};
    return current;
}

// The permission bits of the file at `path`, so a rewrite keeps them; kNewFileMode when there is none.
unsigned existingMode(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return kNewFileMode;
    return info.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
}

platform::Status write(const std::string& path, const std::string& text, unsigned mode = kNewFileMode) {
    if (!Files::createFolders(Paths::parent(path)))
        return Failure{"cannot create " + Paths::parent(path) + ": " + std::strerror(errno)};
    return Files::writeAtomically(path, text, mode);
}

// Writes mimeapps.list at `listPath` into `file`, where its links lead (the path itself when it is
// no link), keeping the file's permission bits. The folder of a linked file is the link's owner's to
// make: a missing one is a failure, never created.
platform::Status writeList(const std::string& listPath, const std::string& file, const std::string& text) {
    if (file == listPath) return write(listPath, text, existingMode(listPath));
    const std::string folder = Paths::parent(file);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 && errno == ENOENT)
        return Failure{"cannot write " + listPath + ": it links to " + file + ", whose folder " + folder +
                       " does not exist"};
    return Files::writeAtomically(file, text, existingMode(file));
}

}  // namespace

std::string entryPath() {
    return Paths::join(XdgFolders::dataHome(), std::string("applications/") + XdgFolders::kAppEntryName);
}

std::string defaultsListPath() { return Paths::join(XdgFolders::configHome(), "mimeapps.list"); }

std::string entryText(const std::string& executablePath) {
    return std::string("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Lumora\n"
                       "Exec=") +
           DesktopEntryExec::value({executablePath}) + " %u\n" +
           "NoDisplay=true\n"
           "MimeType=" + kSchemeType + ";\n";
}

std::optional<std::string> withDefaultHandler(const std::string& defaultsList) {
    const std::string wanted = std::string(kSchemeType) + "=" + XdgFolders::kAppEntryName;
    std::vector<std::string> lines = linesOf(defaultsList);
    std::vector<std::string> result;
    bool inGroup = false;
    bool written = false;
    std::size_t groupEnd = std::string::npos;  // index in `result` after the group's last line
    for (const std::string& line : lines) {
        if (isGroupHeader(line)) {
            inGroup = !written && trimmed(line) == kDefaultsGroup;
            result.push_back(line);
            if (inGroup) groupEnd = result.size();
            continue;
        }
        if (inGroup && isSchemeLine(line)) {
            if (!written) result.push_back(wanted);
            written = true;
            continue;
        }
        result.push_back(line);
        if (inGroup && !trimmed(line).empty()) groupEnd = result.size();
    }
    if (!written) {
        if (groupEnd != std::string::npos) {
            result.insert(result.begin() + static_cast<std::ptrdiff_t>(groupEnd), wanted);
        } else {
            if (!result.empty() && !trimmed(result.back()).empty()) result.push_back("");
            result.push_back(kDefaultsGroup);
            result.push_back(wanted);
        }
    }
    std::string text;
    for (const std::string& line : result) text += line + "\n";
    if (text == defaultsList) return std::nullopt;
    return text;
}

std::optional<std::string> withoutDefaultHandler(const std::string& defaultsList) {
    std::string text;
    bool inGroup = false;
    bool changed = false;
    for (const std::string& line : linesOf(defaultsList)) {
        if (isGroupHeader(line)) inGroup = trimmed(line) == kDefaultsGroup;
        if (!inGroup || !isSchemeLine(line)) {
            text += line + "\n";
            continue;
        }
        const std::string kept = withoutEntry(line);
        changed = changed || kept != line;
        if (!kept.empty()) text += kept + "\n";
    }
    if (!changed) return std::nullopt;
    return text;
}

platform::Status ensureRegistered(const std::string& executablePath) {
    if (executablePath.empty() || executablePath.front() != '/')
        return Failure{"the URL handler needs an absolute executable path, not \"" + executablePath + "\""};
    const std::string entry = entryText(executablePath);
    auto currentEntry = readExisting(entryPath());
    if (!currentEntry) return Failure{currentEntry.error()};
    if (*currentEntry != entry) {
        if (platform::Status written = write(entryPath(), entry); !written) return written;
    }

    const std::string listPath = defaultsListPath();
    const auto listFile = linkedFile(listPath);
    if (!listFile) return Failure{listFile.error()};
    auto currentList = readExisting(*listFile);
    if (!currentList) return Failure{currentList.error()};
    auto changedList = withDefaultHandler(currentList->value_or(std::string()));
    if (!changedList) return {};
    return writeList(listPath, *listFile, *changedList);
}

platform::Status removeRegistration() {
    const std::string entry = entryPath();
    if (!Files::removeAll(entry)) return Failure{"cannot remove " + entry + ": " + std::strerror(errno)};

    const std::string listPath = defaultsListPath();
    const auto listFile = linkedFile(listPath);
    if (!listFile) return Failure{listFile.error()};
    auto currentList = readExisting(*listFile);
    if (!currentList) return Failure{currentList.error()};
    if (!*currentList) return {};
    auto changedList = withoutDefaultHandler(**currentList);
    if (!changedList) return {};
    return writeList(listPath, *listFile, *changedList);
}

}  // namespace platform::UrlSchemeRegistration

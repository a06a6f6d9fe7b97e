#include "platform/system/LoginItem.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Text.h"
#include "platform/system/DesktopEntryExec.h"
#include "platform/core/XdgFolders.h"

#include <cerrno>
#include <cstring>
#include <sstream>

namespace platform::LoginItem {

namespace {

constexpr const char* kBackgroundArgument = "--background";
constexpr std::size_t kMaxEntryBytes = 64u * 1024u;

// A desktop entry's blanks: a line may end in a carriage return.
std::string trimmed(std::string_view text) { return std::string(Text::trimmed(text, " \t\r")); }

// The entry's own name: the executable's file name, with the line breaks a Name cannot hold
// written as the string escapes.
std::string displayName(const std::string& executablePath) {
    std::string name;
    for (char c : Paths::lastComponent(executablePath)) {
        if (c == '\\') name += "\\\\";
        else if (c == '\n') name += "\\n";
        else if (c == '\r') name += "\\r";
        else name += c;
    }
    return name;
}

}  // namespace

std::string entryPath() {
    return Paths::join(XdgFolders::configHome(), std::string("autostart/") + XdgFolders::kAppEntryName);
}

platform::Status registerApp(const std::string& executablePath) {
    if (executablePath.empty() || executablePath.front() != '/')
        return Failure{"the login item needs an absolute executable path, not \"" + executablePath + "\""};
    const std::string path = entryPath();
    if (!Files::createFolders(Paths::parent(path)))
        return Failure{"cannot create " + Paths::parent(path) + ": " + std::strerror(errno)};
    std::string entry = "[Desktop Entry]\n"
                        "Type=Application\n"
                        "Name=" + displayName(executablePath) + "\n"
                        "Exec=" + DesktopEntryExec::value({executablePath, kBackgroundArgument}) + "\n"
                        "Terminal=false\n"
                        "X-GNOME-Autostart-enabled=true\n";
    return Files::writeAtomically(path, entry, 0644);
}

platform::Status unregisterApp() {
    const std::string path = entryPath();
    if (Files::removeAll(path)) return {};
    return Failure{"cannot remove " + path + ": " + std::strerror(errno)};
}

Status status() {
    auto content = Files::readBounded(entryPath(), kMaxEntryBytes);
    if (!content) return Status::NotRegistered;
    std::istringstream lines(*content);
    std::string line;
    bool inMainGroup = false;
    bool sawMainGroup = false;
    bool hidden = false;
    while (std::getline(lines, line)) {
        line = trimmed(line);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            inMainGroup = line == "[Desktop Entry]";
            sawMainGroup = sawMainGroup || inMainGroup;
            continue;
        }
        if (!inMainGroup) continue;
        auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        if (trimmed(line.substr(0, equals)) == "Hidden") hidden = trimmed(line.substr(equals + 1)) == "true";
    }
    if (!sawMainGroup) return Status::NotRegistered;
    return hidden ? Status::Disabled : Status::Enabled;
}

}  // namespace platform::LoginItem

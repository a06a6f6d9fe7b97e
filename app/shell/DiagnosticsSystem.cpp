#include "app/shell/DiagnosticsSystem.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <sys/utsname.h>

#include <cstring>
#include <map>

namespace Diagnostics {

namespace {

constexpr std::size_t kOsReleaseReadCap = 64u * 1024u;

// A value as the os-release format writes it: bare, or in single or double quotes with
// backslash escapes.
std::string unquote(std::string value) {
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') || value.back() != value.front())
        return value;
    std::string result;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\\' && i + 2 < value.size()) ++i;
        result += value[i];
    }
    return result;
}

std::map<std::string, std::string> osRelease() {
    std::map<std::string, std::string> fields;
    const auto text = platform::Files::readBounded(platform::Paths::system("/etc/os-release"), kOsReleaseReadCap);
    if (!text) return fields;
    std::size_t start = 0;
    while (start < text->size()) {
        auto end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        const std::string line = text->substr(start, end - start);
        start = end + 1;
        const auto equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
        fields[line.substr(0, equals)] = unquote(line.substr(equals + 1));
    }
    return fields;
}

}  // namespace

std::string operatingSystemVersion() {
    const auto fields = osRelease();
    if (auto pretty = fields.find("PRETTY_NAME"); pretty != fields.end() && !pretty->second.empty())
        return pretty->second;
    const auto name = fields.find("NAME");
    if (name == fields.end() || name->second.empty()) return "?";
    const auto version = fields.find("VERSION_ID");
    return version == fields.end() || version->second.empty() ? name->second : name->second + " " + version->second;
}

std::string machineName() {
    struct utsname names {};
    if (::uname(&names) != 0) return "?";
    return std::string(names.machine, ::strnlen(names.machine, sizeof names.machine));
}

}  // namespace Diagnostics

#include "app/diagnostics/DiagnosticsSystem.h"

#include "platform/core/Files.h"
#include "platform/core/Text.h"

#include <sys/utsname.h>

#include <cstring>
#include <map>
#include <optional>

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

std::map<std::string, std::string> osReleaseFields(std::string_view text) {
    std::map<std::string, std::string> fields;
    for (const std::string_view line : platform::Text::lines(text)) {
        const auto equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string_view::npos) continue;
        fields[std::string(line.substr(0, equals))] = unquote(std::string(line.substr(equals + 1)));
    }
    return fields;
}

std::optional<std::string> runningSystemOsRelease() {
    for (const char* path : kOsReleasePaths)
        if (auto text = platform::Files::readBounded(path, kOsReleaseReadCap)) return text;
    return std::nullopt;
}

}  // namespace

std::string operatingSystemName(std::string_view osRelease) {
    const auto fields = osReleaseFields(osRelease);
    const auto field = [&](const char* key) {
        const auto found = fields.find(key);
        return found == fields.end() ? std::string() : found->second;
    };
    if (const std::string pretty = field("PRETTY_NAME"); !pretty.empty()) return pretty;
    const std::string name = field("NAME");
    if (name.empty()) return "?";
    const std::string version = field("VERSION_ID");
    return version.empty() ? name : name + " " + version;
}

std::string operatingSystemVersion() {
    const auto text = runningSystemOsRelease();
    return text ? operatingSystemName(*text) : "?";
}

std::string machineName() {
    struct utsname names {};
    if (::uname(&names) != 0) return "?";
    return std::string(names.machine, ::strnlen(names.machine, sizeof names.machine));
}

}  // namespace Diagnostics

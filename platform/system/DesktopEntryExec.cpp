#include "platform/system/DesktopEntryExec.h"

#include <string_view>

namespace platform::DesktopEntryExec {

namespace {

constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#`()";
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

std::string escapeString(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\n': escaped += "\\n"; break;
        case '\t': escaped += "\\t"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string quoteArgument(const std::string& argument) {
    const bool quoted = argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
    std::string result;
    if (quoted) result += '"';
    for (char c : argument) {
        if (c == '%') {
            result += "%%";
            continue;
        }
        if (quoted && kEscapedInQuotes.find(c) != std::string_view::npos) result += '\\';
        result += c;
    }
    if (quoted) result += '"';
    return result;
}

std::string value(const std::vector<std::string>& arguments) {
    std::string line;
    for (const auto& argument : arguments) {
        if (!line.empty()) line += ' ';
        line += quoteArgument(argument);
    }
    return escapeString(line);
}

}  // namespace platform::DesktopEntryExec
